// The whole program's classes, engine and game linked whole as in the
// executable, against the class table: every row in table order, the real
// classes bound to their rows and the parent chains the table gives.

#include <gtest/gtest.h>

#include "base/ClassInfo.h"
#include "base/ClassTable.h"
#include "object/RuntimeClassManager.h"
#include "support/object/ClassRows.h"
#include "support/TestUtf.h"

namespace ProgramClassesTest {

namespace {

TEST(ClassRegistry, ProcessRegistryHoldsEveryRowInTableOrder) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->buildAndCheckClassArray();
  // Called twice on purpose: a second build must leave the array as it is, with 1063 entries and
  // not twice as many.
  m->buildAndCheckClassArray();
  const auto rows = ClassTable::rows();
  // An assertion that stops the test, since the loop below indexes the array by the table's rows.
  ASSERT_EQ(m->classArray.size(), 1063u);
  EXPECT_FALSE(m->bBadClasses);
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(m->classArray[i]->name, UString(rows[i].name)) << i;
    EXPECT_EQ(m->classArray[i]->index, int32_t(i));
    EXPECT_EQ(m->classArray[i]->hash, rows[i].hash);
    // Getting the same object back for every row also shows that no two rows share a hash, as one
    // of them would then find the other's class.
    EXPECT_EQ(m->findByHash(rows[i].hash), m->classArray[i]) << i;
  }
  // Both sides of the border are checked: rows 0 to 46 end with a plain name, and from 47 on come
  // names made of an underscore and eight hex digits.
  struct {
    const char16_t* name;
    int32_t index;
  } const firstAndLast[] = {{u"BasicLink", 0}, {u"VertexBuffer", 46}, {u"_002617a0", 47}, {u"_fffb9c21", 1062}};
  for (const auto& c : firstAndLast) EXPECT_EQ(m->findByIndex(c.index)->name, c.name);
  EXPECT_EQ(m->findByHash(ClassInfo::hashName(u"Camera"))->index, 1);
  // For such a row the digits in the name are the hash itself.
  EXPECT_EQ(m->findByHash(0x4229753au)->name, u"_4229753a");
  EXPECT_EQ(m->findByHash(0xfffb9c21u)->index, 1062);
  // One past the last row gives null.
  EXPECT_EQ(m->findByIndex(1063), nullptr);
}

TEST(ClassRegistry, KindOfFollowsTheTableParentChains) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->buildAndCheckClassArray();
  // The pairs cover direct parents, longer chains, a chain asked the wrong way round (a Skin is no
  // Quad) and siblings or strangers that must not match.
  struct {
    const char16_t* cls;
    const char16_t* other;
    bool expected;
  } const cases[] = {
      {u"PropertyBitflag", u"PropertyInt", true},
      {u"PropertyBitflag", u"Property", true},
      {u"PropertyBitflag", u"BasicLink", true},
      {u"PropertyBitflag", u"PropertyBool", false},
      {u"PropertyReferenceBase", u"PropertyPointer", true},
      {u"PropertyClass", u"PropertyContainer", true},
      {u"Quad", u"Skin", true},
      {u"Skin", u"Quad", false},
      {u"Console", u"Context", true},
      {u"QelBase", u"BasicLink", true},
      {u"_4229753a", u"Context", true},   // ContextMenu
      {u"_04790976", u"QelBase", true},   // NetRoleSync
      {u"_ae3f6255", u"RPC", true},       // RPC_QelBase_releaseChildren
      {u"_ae3f6255", u"QelBase", false},
      {u"Logger", u"BasicLink", false},
      {u"_1df37709", u"_1fba92f5", true},   // MorbletZapper1 registers Morblet as its parent
      {u"_1df37709", u"_d6506f88", false},  // and not its base MorbletZapper
      {u"_52967096", u"_051ea89e", true},   // UfoSaucerBeam under Enemy
  };
  for (const auto& c : cases) {
    // Checked for null first, because the next line calls a method on it.
    const ClassInfo* cls = rowClass(*m, c.cls);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->isKindOf(rowClass(*m, c.other)), c.expected) << toUtf8(c.cls) << " / " << toUtf8(c.other);
  }
  // Among the first 47 rows a class has no parent exactly when its row carries the root flag, so a
  // chain cut short by a lost parent shows up here.
  for (size_t i = 0; i < 47; ++i) {
    const bool bRoot = (ClassTable::rows()[i].flags & ClassTable::ROW_ROOT) != 0;
    EXPECT_EQ(m->classArray[i]->parent == nullptr, bRoot) << toUtf8(m->classArray[i]->name);
  }
}

} // namespace

}  // namespace ProgramClassesTest
