/*
 * Exercises the class registry and the class table it is checked against. Most tests use a manager
 * of their own, register ClassInfo objects with it through a small helper, build the sorted class
 * array and then look at indices, parents, hashes and factories. Registration must come before the
 * build, since an array once built keeps its contents. The later tests bind classes to rows of the
 * table, let the build fill the other rows with placeholders, and run each inconsistent set-up in
 * a death test, where the expected outcome is exit code 255 with a given message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/ClassInfo.h"
#include "base/ClassTable.h"
#include "object/QelBase.h"
#include "object/RuntimeClassManager.h"
#include "support/object/ClassRows.h"
#include "support/object/LinkProbe.h"
#include "support/TestUtf.h"

namespace ClassRegistryTest {

namespace {

// A registry of its own, so that the program's registrations stay untouched.
struct LocalRegistry {
  // Comes before infos so that it is destroyed after them: each ClassInfo was constructed with
  // this manager's address.
  RuntimeClassManager manager;
  // Holds pointers rather than objects, so what add() returned stays valid when the vector grows.
  std::vector<std::unique_ptr<ClassInfo>> infos;
  // A hash of 0 means "derive it from the name"; any other value is registered as given, even if
  // it doesn't match the name. No factory is passed, which is enough for tests that create
  // nothing.
  ClassInfo* add(const UString& name, const ClassInfo* parent = nullptr, uint32_t hash = 0) {
    infos.push_back(std::make_unique<ClassInfo>(hash ? hash : ClassInfo::hashName(name), name, parent, nullptr,
                                                &manager));
    return infos.back().get();
  }
};

TEST(ClassRegistry, NameHash) {
  EXPECT_EQ(ClassInfo::hashName(u""), 0u);
  EXPECT_EQ(ClassInfo::hashName(u"A"), 65u);
  // Each step multiplies by 33 and adds the next code unit: 65 * 33 + 66 = 2211.
  EXPECT_EQ(ClassInfo::hashName(u"AB"), 65u * 33u + 66u);
  // Long names wrap modulo 2^32.
  uint32_t h = 0;
  for (char16_t c : UString(u"PropertyReferenceBase")) h = h * 33u + c;
  EXPECT_EQ(ClassInfo::hashName(u"PropertyReferenceBase"), h);
}

// Names sort by code unit: 'Z' (0x5a) comes before '_' (0x5f), which comes before 'a' (0x61). The
// two underscored names part at their third unit, where '9' (0x39) is less than 'a', so the order
// is Zq, _09ffffff, _0a000000, a, whatever the order of registration.
TEST(ClassRegistry, SortOrderGivesIndices) {
  LocalRegistry r;
  ClassInfo* a = r.add(u"_0a000000");
  ClassInfo* b = r.add(u"Zq");
  ClassInfo* c = r.add(u"_09ffffff");
  ClassInfo* d = r.add(u"a");
  r.manager.buildClassArray();
  EXPECT_EQ(a->index, 2);
  EXPECT_EQ(b->index, 0);
  EXPECT_EQ(c->index, 1);
  EXPECT_EQ(d->index, 3);
  EXPECT_FALSE(r.manager.bBadClasses);
  // A second build changes nothing.
  r.add(u"A");
  // In a rebuilt array "A" would take index 0 and move the others up by one. The unchanged size
  // and indices show that the second call left the array alone.
  r.manager.buildClassArray();
  EXPECT_EQ(r.manager.classArray.size(), 4u);
  EXPECT_EQ(a->index, 2);
  // Index 4 is one past the end and -1 lies before the start; both give null instead of reading
  // outside the array.
  EXPECT_EQ(r.manager.findByIndex(4), nullptr);
  EXPECT_EQ(r.manager.findByIndex(-1), nullptr);
  EXPECT_EQ(r.manager.findByIndex(0), b);
}

TEST(ClassRegistry, NameOrderIsUnsignedUnits) {
  // A name that is a prefix of another sorts first.
  EXPECT_LT(RuntimeClassManager::compareNames(u"Context", u"ContextBlender"), 0);
  EXPECT_LT(RuntimeClassManager::compareNames(u"ContextBlender", u"ContextManager"), 0);
  EXPECT_GT(RuntimeClassManager::compareNames(u"Quad", u"QelNetwork"), 0);
  EXPECT_LT(RuntimeClassManager::compareNames(u"Zz", u"_0"), 0);
  // Tells unsigned from signed comparison: as a signed 16-bit number 0x8000 would be negative and
  // sort before 0x7f.
  EXPECT_LT(RuntimeClassManager::compareNames(u"\u007f", u"\u8000"), 0);
  EXPECT_LT(RuntimeClassManager::compareNames(u"\u8000", u"\uffff"), 0);
  EXPECT_EQ(RuntimeClassManager::compareNames(u"Same", u"Same"), 0);
}

TEST(ClassRegistry, DuplicateNamesAreBad) {
  LocalRegistry r;
  r.add(u"b");
  r.add(u"a");
  r.add(u"a");
  r.manager.buildClassArray();
  EXPECT_TRUE(r.manager.bBadClasses);
  // Both classes named "a" stay in the array. The duplicate is reported through bBadClasses alone,
  // so a caller has to look at the flag after the build.
  EXPECT_EQ(r.manager.classArray.size(), 3u);
}

TEST(ClassRegistry, KindOfFollowsParents) {
  LocalRegistry r;
  ClassInfo* root = r.add(u"Root");
  ClassInfo* mid = r.add(u"Mid", root);
  ClassInfo* leaf = r.add(u"Leaf", mid);
  EXPECT_TRUE(leaf->isKindOf(leaf));
  EXPECT_TRUE(leaf->isKindOf(root));
  EXPECT_FALSE(root->isKindOf(leaf));
  // Null is accepted as a question and answered with false, although the root's own parent is null
  // as well.
  EXPECT_FALSE(leaf->isKindOf(nullptr));
  // Registered as its own parent: a root.
  RuntimeClassManager m;
  // The object's address may be used in its own initializer, as the constructor needs only the
  // pointer. It stores null in its place; a parent link back to itself would leave the chain of
  // parents without an end.
  ClassInfo selfRoot(2u, u"SelfRoot", &selfRoot, nullptr, &m);
  EXPECT_EQ(selfRoot.parent, nullptr);
  EXPECT_TRUE(selfRoot.isKindOf(&selfRoot));
  EXPECT_FALSE(selfRoot.isKindOf(root));
}

TEST(ClassRegistry, HashLookupWorksBeforeTheBuild) {
  LocalRegistry r;
  // The hash is passed explicitly because hashing the text "_31f2d51e" would give another number;
  // the name spells the hash in hex.
  ClassInfo* game = r.add(u"_31f2d51e", nullptr, 0x31f2d51eu);
  ClassInfo* engine = r.add(u"Camera");
  EXPECT_EQ(r.manager.findByHash(0x31f2d51eu), game);
  EXPECT_EQ(r.manager.findByHash(ClassInfo::hashName(u"Camera")), engine);
  // This miss also prepares the next step: the same hash is registered below and must then be
  // found, so a failed lookup may not be remembered.
  EXPECT_EQ(r.manager.findByHash(12345u), nullptr);
  // Registrations after a lookup are found by the next one; of two classes
  // with one hash the later registered (the list's first) is found.
  ClassInfo* late = r.add(u"Late", nullptr, 12345u);
  EXPECT_EQ(r.manager.findByHash(12345u), late);
  ClassInfo* again = r.add(u"Again", nullptr, 0x31f2d51eu);
  EXPECT_EQ(r.manager.findByHash(0x31f2d51eu), again);
  EXPECT_EQ(r.manager.findByHash(ClassInfo::hashName(u"Camera")), engine);
}

TEST(ClassTable, RowsAndTheirLookups) {
  const auto rows = ClassTable::rows();
  ASSERT_EQ(rows.size(), 1063u);
  size_t plain = 0;
  for (const ClassTableRow& row : rows) {
    // Underscored names spell the row's hash, so neither the name hash nor the equality with
    // className applies to them. ContextMenu, for example, has the name _4229753a.
    if (row.name[0] == u'_') continue;
    ++plain;
    EXPECT_EQ(row.hash, ClassInfo::hashName(row.name)) << toUtf8(row.name);
    EXPECT_EQ(std::string(row.className), toUtf8(row.name));
  }
  // Agrees with the cases below: plain names fill rows 0 to 46, VertexBuffer being the last, and
  // Bomb at 47 is the first underscored row.
  EXPECT_EQ(plain, 47u);
  // Worked through, 82 * 33 + 80 = 2786 and 2786 * 33 + 67 = 92005, which is 0x16765. A missing
  // name gives -1, which as size_t lies far outside the rows, so indexing directly like this suits
  // only names known to be in the table.
  EXPECT_EQ(rows[size_t(ClassTable::findByName(u"RPC"))].hash, 0x00016765u);
  const ClassTableRow& contextMenu = rows[size_t(ClassTable::findByClassName("ContextMenu"))];
  EXPECT_EQ(UString(contextMenu.name), u"_4229753a");
  EXPECT_EQ(contextMenu.hash, 0x4229753au);

  // Takes the first and last rows, both sides of the border between plain and underscored names,
  // and near misses: a name one character shorter or longer than Bomb's must not match.
  struct {
    const char* className;
    const char16_t* name;
    int32_t row;
  } const cases[] = {
      {"BasicLink", u"BasicLink", 0},   {"VertexBuffer", u"VertexBuffer", 46},
      {"Bomb", u"_002617a0", 47},       {"EditorThunder", u"_fffb9c21", 1062},
      {"NoSuchClass", u"NoSuchClass", -1}, {"", u"", -1},
      {"Bom", u"_002617a", -1},         {"Bombs", u"_002617a00", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassTable::findByClassName(c.className), c.row) << c.className;
    EXPECT_EQ(ClassTable::findByName(c.name), c.row) << toUtf8(c.name);
  }
}

// A linker normally takes from a static library only the object files that something refers to,
// and a dropped file takes its static registrations with it. The list would then be empty and the
// first assertion would fail.
TEST(ClassRegistry, ProgramsLinkTheLibrariesWhole) {
  // The probe's object file is referenced by nothing but its static registration.
  const ClassInfo* probe = linkProbeManager().classList;
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->name, u"LinkProbe");
}

// A test-only product of a factory, neither a QelBase nor an RPC.
struct Widget {
  // A nonzero default, so that reading 7 shows the factory really ran the constructor.
  int value = 7;
};

// A manager of its own with some table classes registered for real.
struct BoundRegistry {
  RuntimeClassManager manager;
  std::vector<std::unique_ptr<ClassInfo>> infos;
  // Only the class name is given; the name and hash come from its table row, so "Bomb" ends up as
  // _002617a0. Parents have to be bound first, since the child takes their pointer.
  ClassInfo* bind(const char* className, const ClassInfo* parent, ClassInfo::Factory factory) {
    infos.push_back(std::make_unique<ClassInfo>(className, parent, factory, &manager));
    return infos.back().get();
  }
  // Takes hash and name as stated, without a lookup by class name, which lets a test register a
  // pair that contradicts the table.
  ClassInfo* add(uint32_t hash, const UString& name, const ClassInfo* parent, ClassInfo::Factory factory) {
    infos.push_back(std::make_unique<ClassInfo>(hash, name, parent, factory, &manager));
    return infos.back().get();
  }
};

TEST(ClassRegistry, RealClassesBindToTheirRowsAndPlaceholdersFillTheRest) {
  BoundRegistry r;
  // Widget serves as the product of classes it has nothing to do with: the check compares whether
  // a factory is present, not what it makes.
  ClassInfo* basicLink = r.bind("BasicLink", nullptr, QEL_FACTORY(Widget));
  ClassInfo* qelBase = r.bind("QelBase", basicLink, QEL_FACTORY(Widget));
  ClassInfo* camera = r.bind("Camera", qelBase, QEL_FACTORY(Widget));
  ClassInfo* context = r.bind("Context", qelBase, QEL_FACTORY(Widget));
  ClassInfo* contextMenu = r.bind("ContextMenu", context, QEL_FACTORY(Widget));
  ClassInfo* bomb = r.bind("Bomb", qelBase, QEL_FACTORY(Widget));
  ClassInfo* logger = r.bind("Logger", nullptr, QEL_NO_FACTORY);
  EXPECT_EQ(camera->name, u"Camera");
  EXPECT_EQ(camera->hash, ClassInfo::hashName(u"Camera"));
  EXPECT_EQ(contextMenu->name, u"_4229753a");
  EXPECT_EQ(contextMenu->hash, 0x4229753au);
  EXPECT_EQ(bomb->name, u"_002617a0");
  EXPECT_EQ(bomb->hash, 0x002617a0u);

  r.manager.buildAndCheckClassArray();
  ASSERT_EQ(r.manager.classArray.size(), 1063u);
  // Seven classes are bound above, so the other 1056 rows get placeholders.
  EXPECT_EQ(r.manager.placeholders.size(), 1063u - 7u);
  EXPECT_EQ(basicLink->index, 0);
  EXPECT_EQ(camera->index, 1);
  EXPECT_EQ(logger->index, 12);
  EXPECT_EQ(bomb->index, 47);
  EXPECT_EQ(r.manager.findByIndex(0), basicLink);
  EXPECT_EQ(r.manager.findByHash(0x4229753au), contextMenu);
  for (const auto& p : r.manager.placeholders) {
    // Using a class index as a row number works because the full array and the table have the same
    // order; Bomb is 47 in both.
    const ClassTableRow& row = ClassTable::rows()[size_t(p->index)];
    EXPECT_EQ(p->name, UString(row.name));
    EXPECT_EQ(p->hash, row.hash);
    EXPECT_EQ(p->factory, nullptr);
  }
  // A placeholder's parent is the table's, real or placeholder.
  const ClassInfo* quad = rowClass(r.manager, u"Quad");
  // Follows a chain of mixed kinds: Quad and Skin are placeholders, while Skin's parent is the
  // bound QelBase.
  EXPECT_EQ(quad->parent, rowClass(r.manager, u"Skin"));
  EXPECT_EQ(quad->parent->parent, qelBase);
  EXPECT_EQ(rowClass(r.manager, u"Console")->parent, context);
  EXPECT_TRUE(rowClass(r.manager, u"PropertyBitflag")->isKindOf(basicLink));

  // The cast must name the type given to QEL_FACTORY, here Widget, and the caller owns the result.
  std::unique_ptr<Widget> widget(static_cast<Widget*>(camera->createObject()));
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->value, 7);
}

TEST(ClassRegistryDeathTest, CreatingAPlaceholderIsFatal) {
  BoundRegistry r;
  // Nothing is bound, so each row becomes a placeholder, including the one looked up next.
  r.manager.buildAndCheckClassArray();
  const ClassInfo* dock = rowClass(r.manager, u"_00272f21");
  ASSERT_NE(dock, nullptr);
  EXPECT_EXIT(dock->create(), testing::ExitedWithCode(255), "Error: Class _00272f21 has no factory\\.");
}

TEST(ClassRegistryDeathTest, StartUpErrors) {
  struct Case {
    const char* what;
    std::function<void(BoundRegistry&)> setup;
    const char* message;
  };
  // Each set-up is otherwise consistent with the table where it matters, for instance BasicLink as
  // a root with a factory, so that the expected message is the one about the class under test.
  const Case cases[] = {
      {"class outside the table", [](BoundRegistry& r) { r.bind("NoSuchClass", nullptr, nullptr); },
       "Class NoSuchClass registers itself but is not in the class table\\."},
      {"row bound twice",
       [](BoundRegistry& r) {
         r.bind("Logger", nullptr, nullptr);
         r.bind("Logger", nullptr, nullptr);
       },
       "Class Logger is registered twice\\."},
      {"duplicate name",
       [](BoundRegistry& r) {
         r.bind("Bomb", nullptr, QEL_FACTORY(Widget));
         r.add(0x002617a0u, u"_002617a0", nullptr, QEL_FACTORY(Widget));
       },
       "Class _002617a0 is registered twice\\."},
      {"hash of another row", [](BoundRegistry& r) { r.add(0x002617a0u, u"Logger", nullptr, nullptr); },
       "Class Logger registers the hash 002617a0; the class table gives b95aee60\\."},
      {"wrong parent",
       [](BoundRegistry& r) {
         ClassInfo* basicLink = r.bind("BasicLink", nullptr, QEL_FACTORY(Widget));
         r.bind("Camera", basicLink, QEL_FACTORY(Widget));
       },
       "Class Camera registers the parent BasicLink; the class table gives QelBase\\."},
      {"wrong parent of a hashed game row",
       [](BoundRegistry& r) {
         ClassInfo* basicLink = r.bind("BasicLink", nullptr, QEL_FACTORY(Widget));
         ClassInfo* enemy = r.add(0x051ea89eu, u"_051ea89e", basicLink, QEL_FACTORY(Widget));
         // The message names classes by their table names, so MorbletZapper1 appears as _1df37709.
         r.bind("MorbletZapper1", enemy, QEL_FACTORY(Widget));
       },
       "Class _1df37709 registers the parent _051ea89e; the class table gives _1fba92f5\\."},
      {"root with a parent",
       [](BoundRegistry& r) {
         ClassInfo* basicLink = r.bind("BasicLink", nullptr, QEL_FACTORY(Widget));
         r.bind("Logger", basicLink, nullptr);
       },
       "Class Logger registers the parent BasicLink; the class table makes it a root\\."},
      {"non-root without a parent", [](BoundRegistry& r) { r.bind("Bomb", nullptr, QEL_FACTORY(Widget)); },
       "Class _002617a0 registers itself as a root; the class table gives it a parent\\."},
      {"factory where the table has none", [](BoundRegistry& r) { r.bind("Logger", nullptr, QEL_FACTORY(Widget)); },
       "Class Logger registers a factory; the class table gives it none\\."},
      {"no factory where the table has one", [](BoundRegistry& r) { r.bind("BasicLink", nullptr, nullptr); },
       "Class BasicLink registers no factory; the class table gives it one\\."},
      {"array built before the check",
       [](BoundRegistry& r) {
         r.bind("Logger", nullptr, nullptr);
         // An array once built is not built again, so placeholders added by a later check would
         // find no place in it.
         r.manager.buildClassArray();
       },
       "The class array was built before the class table was checked\\."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The statement runs in a child process, so its exit doesn't end the loop. Set-up is part of
    // the statement, which means an error raised during registration counts as well as one from
    // the check. The message is a regular expression, hence the escaped full stops.
    EXPECT_EXIT(
        {
          BoundRegistry r;
          c.setup(r);
          r.manager.buildAndCheckClassArray();
        },
        testing::ExitedWithCode(255), c.message);
  }
}

} // namespace

}  // namespace ClassRegistryTest
