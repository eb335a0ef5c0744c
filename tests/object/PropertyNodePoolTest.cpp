// Property nodes from a pool: a tree built while a pool is in use takes its
// nodes from it and gives them back when it is deleted, wherever that
// happens, and the next tree of the same shape is built in the same memory;
// without a pool the nodes are the heap's. A pooled tree reads its object as
// a heap tree does.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

#include "object/PropertyContainer.h"
#include "object/PropertyNodePool.h"
#include "SerialiseFixture.h"
#include "support/object/ObjectProbe.h"

namespace PropertyNodePoolTest {

namespace {

using PropertyNodes = ObjectTest;

void collect(BasicLink* node, std::set<const void*>& into) {
  into.insert(node);
  for (BasicLink* c = node->pFirstChild; c; c = c->pNext) collect(c, into);
}

std::set<const void*> nodesOf(PropertyContainer& tree) {
  std::set<const void*> nodes;
  collect(&tree, nodes);
  return nodes;
}

std::unique_ptr<PropertyContainer> treeIn(PropertyNodePool& pool, QelBase& object) {
  PropertyNodePool::Use use(pool);
  return std::unique_ptr<PropertyContainer>(object.buildPropertyContainer());
}

}  // namespace

TEST_F(PropertyNodes, ATreeGivesItsNodesBackToItsPoolAndTheNextTreeOfItsShapeReusesThem) {
  Gadget gadget;
  gadget.count = 7;
  gadget.speed = 2.5f;
  gadget.label = u"pooled";
  std::unique_ptr<PropertyContainer> heap(gadget.buildPropertyContainer());
  PropertyNodePool pool;

  // Built with the pool in use and deleted after its use ended.
  std::unique_ptr<PropertyContainer> tree = treeIn(pool, gadget);
  const std::set<const void*> first = nodesOf(*tree);
  ASSERT_EQ(first.size(), nodesOf(*heap).size());
  EXPECT_EQ(tree->describe(), heap->describe());
  tree.reset();
  tree = treeIn(pool, gadget);
  EXPECT_EQ(nodesOf(*tree), first);
  EXPECT_EQ(tree->describe(), heap->describe());

  // A pool used inside another's use: its own nodes while it is in use, the
  // outer pool's again once it ends, the heap's after both.
  tree.reset();
  PropertyNodePool inner;
  std::unique_ptr<PropertyContainer> own;
  {
    PropertyNodePool::Use outer(pool);
    own = treeIn(inner, gadget);
    tree.reset(gadget.buildPropertyContainer());
  }
  for (const void* node : nodesOf(*own)) EXPECT_EQ(first.count(node), 0u);
  EXPECT_EQ(nodesOf(*tree), first);
  std::unique_ptr<PropertyContainer> later(gadget.buildPropertyContainer());
  for (const void* node : nodesOf(*later)) EXPECT_EQ(first.count(node), 0u);

  // A value set through a pooled tree reaches the object.
  gadget.count = 0;
  for (BasicLink* c = tree->pFirstChild; c; c = c->pNext)
    if (auto* p = static_cast<Property*>(c); p->name == u"count") p->fromString(u"41");
  EXPECT_EQ(gadget.count, 41);
}

#if defined(__SANITIZE_ADDRESS__)
using PropertyNodesDeathTest = ObjectTest;

// A freed node lies poisoned in its pool: reading it is the sanitizer's report.
TEST_F(PropertyNodesDeathTest, ANodeReadAfterItsTreeIsDeletedIsReported) {
  Gadget gadget;
  PropertyNodePool pool;
  EXPECT_DEATH(
      {
        std::unique_ptr<PropertyContainer> tree = treeIn(pool, gadget);
        auto* first = static_cast<Property*>(tree->pFirstChild);
        tree.reset();
        const volatile uint32_t flags = first->flags;
        (void)flags;
      },
      "use-after-poison");
}
#endif

}  // namespace PropertyNodePoolTest
