/*
 * Exercises class registration: the name hash, the sorted class array, the lookups and the parent
 * chain. Constructing a ClassInfo with a manager's address is enough to register it there;
 * buildClassArray() then sorts the classes and gives them their indices. Lookup by hash and
 * isKindOf() work without that build, while findByIndex() is tested after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ClassInfo.h"
#include "core/RuntimeClassManager.h"
#include "support/TestUtf.h"

namespace {

// A registry of its own, so that the program's registrations stay untouched.
struct LocalRegistry {
  // Declared before infos and so destroyed after it: the manager outlives the objects that were
  // given its address.
  RuntimeClassManager manager;
  // Held by pointer, so that the addresses add() returns, which also serve as parents, stay valid
  // when the vector grows.
  std::vector<std::unique_ptr<ClassInfo>> infos;
  ClassInfo* add(const UString& name, const ClassInfo* parent = nullptr, uint32_t hash = 0) {
    // A hash of 0 stands for "compute it from the name".
    infos.push_back(std::make_unique<ClassInfo>(hash ? hash : ClassInfo::hashName(name), name, parent, nullptr,
                                                &manager));
    return infos.back().get();
  }
};

TEST(ClassRegistry, NameHash) {
  EXPECT_EQ(ClassInfo::hashName(u""), 0u);
  EXPECT_EQ(ClassInfo::hashName(u"A"), 65u);
  EXPECT_EQ(ClassInfo::hashName(u"AB"), 65u * 33u + 66u);
  // Long names wrap modulo 2^32.
  uint32_t h = 0;
  // In uint32_t the overflow is defined to wrap; with this name it first happens at the seventh
  // letter.
  for (char16_t c : UString(u"PropertyReferenceBase")) h = h * 33u + c;
  EXPECT_EQ(ClassInfo::hashName(u"PropertyReferenceBase"), h);
}

TEST(ClassRegistry, SortOrderGivesIndices) {
  LocalRegistry r;
  ClassInfo* a = r.add(u"_0a000000");
  ClassInfo* b = r.add(u"Zq");
  ClassInfo* c = r.add(u"_09ffffff");
  ClassInfo* d = r.add(u"a");
  r.manager.buildClassArray();
  // By code unit 'Z' (0x5A) comes before '_' (0x5F) and that before 'a' (0x61); between the two
  // underscore names, '9' (0x39) comes before 'a'.
  EXPECT_EQ(a->index, 2);
  EXPECT_EQ(b->index, 0);
  EXPECT_EQ(c->index, 1);
  EXPECT_EQ(d->index, 3);
  EXPECT_FALSE(r.manager.bBadClasses);
  // A second build changes nothing.
  r.add(u"A");
  // The late "A" would sort first and move every index, so the unchanged size and indices show
  // that it was left out.
  r.manager.buildClassArray();
  EXPECT_EQ(r.manager.classArray.size(), 4u);
  EXPECT_EQ(a->index, 2);
  EXPECT_EQ(r.manager.findByIndex(4), nullptr);
  EXPECT_EQ(r.manager.findByIndex(-1), nullptr);
  EXPECT_EQ(r.manager.findByIndex(0), b);
}

TEST(ClassRegistry, NameOrderIsUnsignedUnits) {
  EXPECT_LT(RuntimeClassManager::compareNames(u"Context", u"ContextBlender"), 0);
  EXPECT_LT(RuntimeClassManager::compareNames(u"ContextBlender", u"ContextManager"), 0);
  EXPECT_GT(RuntimeClassManager::compareNames(u"Quad", u"QelNetwork"), 0);
  EXPECT_LT(RuntimeClassManager::compareNames(u"Zz", u"_0"), 0);
  // As signed 16-bit values 0x8000 and above would be negative and sort before 0x7f.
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
  // Both classes named "a" stay in the array; the clash is only flagged.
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
  EXPECT_FALSE(leaf->isKindOf(nullptr));
  // Registered as its own parent: a root.
  RuntimeClassManager m;
  // The constructor has to turn a parent that is the object itself into null, or a walk up the
  // parents would never end.
  ClassInfo selfRoot(2u, u"SelfRoot", &selfRoot, nullptr, &m);
  EXPECT_EQ(selfRoot.parent, nullptr);
  EXPECT_TRUE(selfRoot.isKindOf(&selfRoot));
  EXPECT_FALSE(selfRoot.isKindOf(root));
}

TEST(ClassRegistry, HashLookupWorksBeforeTheBuild) {
  LocalRegistry r;
  ClassInfo* game = r.add(u"_31f2d51e", nullptr, 0x31f2d51eu);
  ClassInfo* engine = r.add(u"Camera");
  EXPECT_EQ(r.manager.findByHash(0x31f2d51eu), game);
  EXPECT_EQ(r.manager.findByHash(ClassInfo::hashName(u"Camera")), engine);
  EXPECT_EQ(r.manager.findByHash(12345u), nullptr);
}

} // namespace
