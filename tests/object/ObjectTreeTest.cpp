#include <gtest/gtest.h>

#include <memory>

#include "object/ChildIterator.h"
#include "object/QelBasePointer.h"
#include "object/RuntimeClassManager.h"
#include "object/TargetLink.h"
#include "support/object/ObjectProbe.h"

namespace ObjectTreeTest {

namespace {

using ObjectTree = ObjectTest;

// The children's names in list order, checked against the chain both ways.
std::string childNames(QelBase* node) {
  std::string forward, backward;
  for (BasicLink* c = node->pFirstChild; c; c = c->pNext) {
    EXPECT_EQ(c->pParent, node);
    forward += static_cast<Probe*>(c)->name;
  }
  for (BasicLink* c = node->pLastChild; c; c = c->pPrev) backward.insert(0, static_cast<Probe*>(c)->name);
  EXPECT_EQ(forward, backward);
  return forward;
}

TEST_F(ObjectTree, InsertionsAndRemovalsKeepOneChain) {
  std::unique_ptr<QelBase> root(probe("R"));
  Probe* b = probe("b", root.get());
  root->addChildFirst(probe("a"));
  root->insertChildAfter(probe("c"), b);  // after the last: appended
  Probe* d = probe("d");
  root->insertChildBefore(d, root->pFirstChild);  // before the first: becomes first
  root->insertChildAfter(probe("e"), d);
  root->insertChildBefore(probe("f"), b);
  EXPECT_EQ(childNames(root.get()), "deafbc");
  EXPECT_EQ(root->getChildCount(), 6);

  root->removeChild(d);  // first
  EXPECT_EQ(d->pParent, nullptr);
  root->removeChild(b);  // middle
  BasicLink* last = root->pLastChild;
  root->removeChild(last);  // last
  EXPECT_EQ(childNames(root.get()), "eaf");
  // Detached nodes keep their old neighbours until they are added again.
  EXPECT_NE(b->pPrev, nullptr);
  EXPECT_NE(b->pNext, nullptr);
  delete d;
  delete b;
  delete last;

  // Removing the only child empties the list; its stale links stay.
  QelBase lone;
  Probe* x = probe("x", &lone);
  Probe* y = probe("y", &lone);
  lone.removeChild(y);
  lone.removeChild(x);  // the only child left
  EXPECT_EQ(lone.pFirstChild, nullptr);
  EXPECT_EQ(lone.pLastChild, nullptr);
  EXPECT_EQ(x->pNext, nullptr);
  EXPECT_EQ(y->pPrev, x);
  lone.addChild(y);
  EXPECT_EQ(y->pPrev, nullptr);
  EXPECT_EQ(y->pNext, nullptr);
  delete x;
  // The empty list with no reference child: insertChildBefore makes it the first.
  QelBase empty;
  empty.insertChildBefore(probe("z"), nullptr);
  EXPECT_EQ(childNames(&empty), "z");
  // lone and empty delete their children when they go.
}

TEST_F(ObjectTree, ChildIteratorFlags) {
  QelBase root;
  Probe* a = probe("a", &root);
  Probe* h = probe("h", &root);
  Probe* d = probe("d", &root);
  probe("b", &root);
  h->bHidden = true;
  d->bDead = true;
  auto walk = [&](uint32_t flags) {
    std::string names;
    for (ChildIterator it(&root, flags); !it.bAtEnd; it.step()) names += it.get<Probe>()->name;
    return names;
  };
  struct Case {
    uint32_t flags;
    const char* names;
  };
  const Case cases[] = {
      {0, "ab"},
      {CHILD_BACKWARD, "ba"},
      {CHILD_INCLUDE_HIDDEN, "ahb"},
      {CHILD_BACKWARD | CHILD_INCLUDE_HIDDEN, "bha"},
  };
  for (const Case& c : cases) EXPECT_EQ(walk(c.flags), c.names) << c.flags;
  EXPECT_EQ(root.getChildCount(), 4);  // walks without CHILD_RELEASE_DEAD keep dead children
  EXPECT_TRUE(trace.empty());

  EXPECT_EQ(walk(CHILD_BACKWARD | CHILD_RELEASE_DEAD), "ba");
  EXPECT_EQ(trace, Trace{"~d"});
  EXPECT_EQ(root.getChildCount(), 3);

  // The code working on the current child may release it, or detach it.
  QelBase other;
  for (ChildIterator it(&root, CHILD_RELEASE_DEAD | CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    Probe* p = it.get<Probe>();
    if (p == a) p->release();
    else if (p == h) {
      p->bDead = true;  // dead, then moved away: no longer this walk's to release
      root.removeChild(p);
      other.addChild(p);
    }
  }
  EXPECT_EQ(trace, (Trace{"~d", "~a"}));
  EXPECT_EQ(childNames(&root), "b");
  EXPECT_EQ(childNames(&other), "h");
}

// Hidden children are neither ticked nor drawn; dead ones (hidden or not) are
// released by the pass; a child that dies in its own tick goes when the walk
// moves on.
TEST_F(ObjectTree, TickAndRenderSkipHiddenAndReleaseDead) {
  std::unique_ptr<Probe> root(probe("R"));
  Probe* a = probe("A", root.get());
  probe("A1", a);
  Probe* hidden = probe("H", root.get());
  probe("D", root.get())->bDead = true;
  Probe* deadHidden = probe("DH", root.get());
  deadHidden->bDead = true;
  deadHidden->bHidden = true;
  Probe* dying = probe("X", root.get());
  dying->bDieInTick = true;
  probe("B", root.get());
  hidden->bHidden = true;

  root->render();
  EXPECT_EQ(trace, (Trace{"render R", "render A", "render A1", "~D", "~DH", "render X", "render B"}));
  trace.clear();
  root->tick(1.0, 0.25);
  EXPECT_EQ(trace, (Trace{"tick R", "tick A", "tick A1", "tick X", "~X", "tick B"}));
  EXPECT_EQ(childNames(root.get()), "AHB");

  trace.clear();
  root->setChildrenHidden(false);
  root->tick(1.25, 0.25);
  EXPECT_EQ(trace, (Trace{"tick R", "tick A", "tick A1", "tick H", "tick B"}));
  trace.clear();
  root.reset();
}

TEST_F(ObjectTree, StateMachineTicksBeforeTheChildren) {
  std::unique_ptr<Probe> root(probe("R"));
  probe("A", root.get());
  root->stateGoto = 5;
  root->stateLeft = 0.5;
  for (int k = 0; k < 2; ++k) root->tick(0.0, 0.2);
  EXPECT_EQ(root->state, 0);
  EXPECT_DOUBLE_EQ(root->timeInState, 0.4);
  trace.clear();
  root->tick(0.0, 0.2);
  EXPECT_EQ(trace, (Trace{"tick R", "state R", "tick A"}));
  EXPECT_EQ(root->state, 5);
  EXPECT_EQ(root->timeInState, 0.0);
  EXPECT_LE(root->stateLeft, 0.0);
  root->tick(0.0, 0.2);  // no change pending any more
  EXPECT_EQ(root->state, 5);
  EXPECT_DOUBLE_EQ(root->timeInState, 0.2);
  trace.clear();
}

// Children go last first, each while its parent is still in the grandparent;
// then the links to the parent are cleared, then the parent leaves the grandparent.
TEST_F(ObjectTree, DestructionOrder) {
  std::unique_ptr<Probe> grand(probe("G"));
  Probe* parent = probe("P", grand.get());
  for (const char* name : {"a", "b", "c"}) probe(name, parent);
  probe("after", grand.get());
  Probe* observer = probe("O", grand.get());
  TargetLink link(observer, parent);
  bool inGrandWhenChildrenGo = true, inGrandWhenLinkCleared = false;
  observer->onEventAction = [&](const Event& e) {
    EXPECT_EQ(e.type, EVENT_LINK_CLEARED);
    inGrandWhenLinkCleared = parent->pParent == grand.get();
  };
  struct Watch : public QelBase {
    ~Watch() override { *flag = *flag && owner->pParent == grand; }
    bool* flag;
    QelBase* owner;
    QelBase* grand;
  };
  Watch* watch = new Watch;
  watch->flag = &inGrandWhenChildrenGo;
  watch->owner = parent;
  watch->grand = grand.get();
  parent->addChildFirst(watch);

  delete parent;
  EXPECT_EQ(trace, (Trace{"~P", "~c", "~b", "~a", "child G", "event O", "done G"}));
  EXPECT_TRUE(inGrandWhenChildrenGo);
  EXPECT_TRUE(inGrandWhenLinkCleared);
  EXPECT_EQ(link.pTarget, nullptr);
  EXPECT_EQ(childNames(grand.get()), "afterO");
  trace.clear();
  link.pOwner = nullptr;
  grand.reset();
}

TEST_F(ObjectTree, RandomChildUsesTheGameGenerator) {
  QelBase root;
  setGameRandomSeed(0);
  EXPECT_EQ(root.getRandomChild(), nullptr);
  EXPECT_EQ(gameRandomSeed, 0u);

  Probe* a = probe("a", &root);
  a->bHidden = true;  // counted all the same
  setGameRandomSeed(77);
  EXPECT_EQ(root.getRandomChild(), a);
  EXPECT_EQ(gameRandomSeed, 77u);

  probe("b", &root)->bDead = true;
  Probe* c = probe("c", &root);
  setGameRandomSeed(0);
  EXPECT_EQ(root.getRandomChild(), c);  // (2531011 >> 16) % 3 = 38 % 3 = 2
  EXPECT_EQ(gameRandomSeed, 2531011u);
  // The next step: 2531011 * 214013 + 2531011 mod 2^32 = 505908858; 7719 % 3 = 0.
  EXPECT_EQ(root.getRandomChild(), a);
  EXPECT_EQ(gameRandomSeed, 505908858u);
  EXPECT_EQ(gameRandomNext(), ((505908858u * 214013u + 2531011u) >> 16));
  setGameRandomSeed(0);
  EXPECT_EQ(gameRandomFloat(), 38.0f / 65536.0f);
}

TEST_F(ObjectTree, LiveObjectCountReturnsToZero) {
  EXPECT_EQ(live.getCount(), 0);
  Probe* root = probe("R");
  for (int k = 0; k < 3; ++k) {
    Probe* branch = probe("b", root);
    for (int j = 0; j < 4; ++j) probe("l", branch);
  }
  QelBasePointer* pointer = new QelBasePointer;
  root->addChild(pointer);
  EXPECT_EQ(live.getCount(), 1 + 3 + 12 + 1);
  // The entries stand for their objects in construction order.
  EXPECT_EQ(static_cast<ObjectListEntry*>(live.anchor.pFirstChild)->pOwner, root);
  EXPECT_EQ(static_cast<ObjectListEntry*>(live.anchor.pLastChild)->pOwner, pointer);
  root->release();
  EXPECT_EQ(live.getCount(), 0);
  trace.clear();
}

TEST_F(ObjectTree, ObjectsOutlivingTheirListCanStillBeDeleted) {
  QelBase* survivor;
  {
    LiveObjectList shortLived;
    LiveObjectList::setCurrent(&shortLived);
    survivor = new QelBase;
    EXPECT_EQ(shortLived.getCount(), 1);
  }
  EXPECT_NE(LiveObjectList::current(), &live);  // back to the default list
  EXPECT_EQ(survivor->objectListEntry.pParent, nullptr);
  delete survivor;
  LiveObjectList::setCurrent(&live);
}

// A stand-in for the network role: its deletion unregisters and deletes, as
// the role's does.
int g_roleDeletions = 0;
struct FakeRole : ReplicationRole {
  bool isServer() const override { return true; }
  PeerLink* getCallSender() const override { return nullptr; }
  QelBase* lookupObject(int32_t) const override { return nullptr; }
  void registerObject(QelBase*, int32_t) override {}
  void deleteObject(QelBase* object) override {
    EXPECT_EQ(ReplicationRole::current, this);
    ++g_roleDeletions;
    object->objectUID = -1;
    delete object;
  }
  void sendRPC(RPC&) override {}
  void rejectCall(const UString&) override {}
};
FakeRole g_fakeRole;
ReplicationRole* fakeRole() { return &g_fakeRole; }

TEST_F(ObjectTree, RegisteredObjectsLeaveThroughTheRole) {
  g_roleDeletions = 0;
  Probe* root = probe("R");
  probe("local", root);
  probe("net", root)->objectUID = 7;
  ::ReplicationRole::current = fakeRole();
  root->release();  // not registered: deleted at once; its registered child goes through the role
  EXPECT_EQ(trace, (Trace{"~R", "~net", "~local"}));
  EXPECT_EQ(g_roleDeletions, 1);

  Probe* net = probe("n");
  net->objectUID = 5;
  net->release();
  EXPECT_EQ(g_roleDeletions, 2);
  // Without a role the same object is deleted at once, also directly.
  ::ReplicationRole::current = nullptr;
  Probe* after = probe("after");
  after->objectUID = 5;
  delete after;
  EXPECT_EQ(g_roleDeletions, 2);
  trace.clear();
}

TEST_F(ObjectTree, DeletingARegisteredObjectWhileARoleExistsIsFatal) {
  EXPECT_EXIT(
      {
        ::ReplicationRole::current = fakeRole();
        QelBase* o = new QelBase;
        o->objectUID = 5;
        delete o;
      },
      ::testing::ExitedWithCode(255), "Deletion of registered object 5 is not allowed \\(use NETDELETE instead\\)\\.");
}

TEST_F(ObjectTree, ClassRegistrations) {
  const ClassInfo* basic = BasicLink::staticClass();
  const ClassInfo* base = QelBase::staticClass();
  const ClassInfo* pointer = QelBasePointer::staticClass();
  EXPECT_EQ(basic->getName(), u"BasicLink");
  EXPECT_EQ(basic->parent, nullptr);
  EXPECT_EQ(base->getName(), u"QelBase");
  EXPECT_EQ(base->parent, basic);
  EXPECT_EQ(pointer->getName(), u"QelBasePointer");
  EXPECT_EQ(pointer->parent, base);
  EXPECT_EQ(base->hash, ClassInfo::hashName(u"QelBase"));
  EXPECT_EQ(RuntimeClassManager::getInstance()->findByHash(pointer->hash), pointer);

  std::unique_ptr<QelBase> made(pointer->create());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getClass(), pointer);
  EXPECT_EQ(static_cast<QelBasePointer*>(made.get())->pObject, nullptr);
  made.reset(base->create());
  EXPECT_EQ(made->getClass(), base);
  // The bare node is not an object of the tree: only the typed factory makes one.
  EXPECT_EQ(basic->create(), nullptr);
  std::unique_ptr<BasicLink> node(basic->create<BasicLink>());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getClass(), basic);
  // The link nodes report the node's class-info.
  TargetLink link;
  EXPECT_EQ(link.getClass(), basic);
  EXPECT_EQ(made->objectListEntry.getClass(), basic);
}

} // namespace

}  // namespace ObjectTreeTest
