#include <gtest/gtest.h>

#include <memory>

#include "object/QelBasePointer.h"
#include "object/TargetLink.h"
#include "support/object/ObjectProbe.h"

namespace TargetLinkTest {

namespace {

using TargetLinks = ObjectTest;

// The links in a target's list, by their owners' names.
std::string linkOwners(QelBase* target) {
  std::string names;
  for (BasicLink* l = target->incomingLinks.pFirstChild; l; l = l->pNext) {
    QelBase* owner = static_cast<TargetLink*>(l)->pOwner;
    names += owner ? static_cast<Probe*>(owner)->name : "-";
  }
  return names;
}

// An object holding a link as a member, as reference objects do.
struct Holder : public Probe {
  Holder(Trace* trace_, const std::string& name_) : Probe(trace_, name_), link(this) {}
  TargetLink link;
};

TEST_F(TargetLinks, TargetDeathClearsLinksInTheOrderTheyWereSet) {
  int dispatcher = 0;
  EngineHooks::eventDispatcher = reinterpret_cast<EventDispatcher*>(&dispatcher);
  Holder a(&trace, "A"), b(&trace, "B");
  Probe* x = probe("X");
  b.link.set(x);
  a.link.set(x);
  b.link.set(x);  // the same target again: moves to the end
  EXPECT_EQ(linkOwners(x), "AB");
  EXPECT_TRUE(trace.empty());
  delete x;
  EXPECT_EQ(trace, (Trace{"~X", "event A", "event B"}));
  for (Holder* h : {&a, &b}) {
    EXPECT_EQ(h->link.get(), nullptr);
    EXPECT_EQ(h->link.pParent, nullptr);
    EXPECT_EQ(h->lastEvent.type, EVENT_LINK_CLEARED);
    EXPECT_EQ(h->lastEvent.pSender, nullptr);
    EXPECT_EQ(h->lastEvent.pTarget, h);
    EXPECT_EQ(h->lastEvent.pLink, &h->link);
    EXPECT_EQ(h->lastEvent.pDispatcher, reinterpret_cast<EventDispatcher*>(&dispatcher));
    EXPECT_EQ(h->lastEvent.newFocus, nullptr);
  }
  trace.clear();
}

TEST_F(TargetLinks, MovingOrClearingWithoutATargetSendsNothing) {
  Holder a(&trace, "A"), b(&trace, "B");
  std::unique_ptr<Probe> x(probe("X")), y(probe("Y"));
  a.link.set(x.get());
  b.link.set(y.get());
  a.link.set(y.get());
  EXPECT_EQ(linkOwners(x.get()), "");
  EXPECT_EQ(linkOwners(y.get()), "BA");
  TargetLink unset(&a);
  unset.set(nullptr);
  EXPECT_TRUE(trace.empty());
  // A link without an owner is cleared silently; one given a target at construction is set.
  TargetLink ownerless(nullptr, x.get());
  EXPECT_EQ(linkOwners(x.get()), "-");
  x.reset();
  EXPECT_EQ(ownerless.get(), nullptr);
  EXPECT_EQ(trace, Trace{"~X"});
  // Clearing by hand sends the event.
  a.link.set(nullptr);
  EXPECT_EQ(a.eventCount, 1);
  EXPECT_EQ(linkOwners(y.get()), "B");
  trace.clear();
}

TEST_F(TargetLinks, ADestroyedHolderLeavesNoTrace) {
  std::unique_ptr<Probe> x(probe("X"));
  Holder* a = new Holder(&trace, "A");
  Holder b(&trace, "B");
  a->link.set(x.get());
  b.link.set(x.get());
  delete a;  // its own link member tells it while it goes, before its bases go
  EXPECT_EQ(trace, (Trace{"event A", "~A"}));
  EXPECT_EQ(linkOwners(x.get()), "B");
  trace.clear();
}

TEST_F(TargetLinks, NotifyLinksTellsEveryOwner) {
  std::unique_ptr<Probe> x(probe("X"));
  x->notifyLinks();  // no links: nothing
  Holder* child = new Holder(&trace, "C");
  x->addChild(child);
  Holder other(&trace, "O");
  child->link.set(x.get());
  other.link.set(x.get());
  TargetLink ownerless(nullptr, x.get());
  x->notifyLinks();
  // The child's event passes its parent's filter first.
  EXPECT_EQ(trace, (Trace{"child X", "event C", "done X", "event O"}));
  EXPECT_EQ(child->lastEvent.type, EVENT_LINK_CHANGED);
  EXPECT_EQ(child->lastEvent.pSender, x.get());
  EXPECT_EQ(child->lastEvent.pLink, &child->link);
  EXPECT_EQ(other.lastEvent.pTarget, &other);
  EXPECT_EQ(linkOwners(x.get()), "CO-");
  trace.clear();
}

// Handlers of the changed event may delete the object that sends it, or the
// owner of the next link.
TEST_F(TargetLinks, DeletionsDuringTheChangeWalk) {
  Holder a(&trace, "A"), b(&trace, "B"), c(&trace, "C");
  Probe* x = probe("X");
  for (Holder* h : {&a, &b, &c}) h->link.set(x);
  a.onEventAction = [&](const Event& e) {
    if (e.type == EVENT_LINK_CHANGED) delete x;
  };
  x->notifyLinks();
  EXPECT_EQ(trace, (Trace{"event A", "~X", "event A", "event B", "event C"}));
  EXPECT_EQ(b.lastEvent.type, EVENT_LINK_CLEARED);
  EXPECT_EQ(c.lastEvent.type, EVENT_LINK_CLEARED);
  EXPECT_EQ(c.eventCount, 1);
  trace.clear();

  std::unique_ptr<Probe> y(probe("Y"));
  Holder* d = new Holder(&trace, "D");
  a.onEventAction = [&](const Event&) { delete d; };
  a.link.set(y.get());
  d->link.set(y.get());
  c.link.set(y.get());
  y->notifyLinks();
  EXPECT_EQ(trace, (Trace{"event A", "event D", "~D", "event C"}));
  EXPECT_EQ(linkOwners(y.get()), "AC");
  a.onEventAction = nullptr;
  trace.clear();
}

// A dead object released by its parent's tick clears the links to it then and
// there, even when the link's owner is ticked by the same walk.
TEST_F(TargetLinks, TargetReleasedDuringATickWalk) {
  std::unique_ptr<Probe> root(probe("R"));
  Holder* watcher = new Holder(&trace, "W");
  Probe* doomed = probe("D", root.get());
  root->addChild(watcher);
  watcher->link.set(doomed);
  doomed->bDieInTick = true;
  root->tick(0.0, 0.1);
  EXPECT_EQ(trace, (Trace{"tick R", "tick D", "~D", "child R", "event W", "done R", "tick W"}));
  EXPECT_EQ(watcher->link.get(), nullptr);
  trace.clear();
}

TEST_F(TargetLinks, PlainPointerIsNotCleared) {
  QelBasePointer holder;
  QelBase* target = new QelBase;
  holder.pObject = target;
  delete target;
  EXPECT_EQ(holder.pObject, target);
}

} // namespace

}  // namespace TargetLinkTest
