#include <gtest/gtest.h>

#include <memory>

#include "object/RuntimeClassManager.h"
#include "support/object/ObjectProbe.h"

namespace ObjectEventTest {

namespace {

// G > P > T: the three steps of a delivery to T.
class ObjectEvents : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    g.reset(probe("G"));
    p = probe("P", g.get());
    t = probe("T", p);
  }
  void TearDown() override {
    g.reset();
    ObjectTest::TearDown();
  }
  Trace deliver() {
    trace.clear();
    Event event;
    event.type = EVENT_CLICK;
    event.pTarget = t;
    t->deliverEvent(event);
    Trace result = trace;
    trace.clear();
    return result;
  }

  std::unique_ptr<Probe> g;
  Probe* p = nullptr;
  Probe* t = nullptr;
};

TEST_F(ObjectEvents, ClimbToTheAncestorsInOrder) {
  struct Case {
    char who;
    int handles;
    Trace expected;
  };
  const Case cases[] = {
      // Nobody handles it: outermost filter first, then the target, then the nearest ancestor first.
      {'T', 0, {"child G", "child P", "event T", "done P", "done G"}},
      {'G', 1, {"child G"}},
      {'P', 1, {"child G", "child P"}},
      {'T', 2, {"child G", "child P", "event T"}},
      {'P', 3, {"child G", "child P", "event T", "done P"}},
      {'G', 3, {"child G", "child P", "event T", "done P", "done G"}},
  };
  for (const Case& c : cases) {
    Probe* who = c.who == 'G' ? g.get() : c.who == 'P' ? p : t;
    who->handles = c.handles;
    EXPECT_EQ(deliver(), c.expected) << who->name << " " << c.handles;
    who->handles = 0;
  }
  // The target's own input switch skips only its handler.
  t->bInputDisabled = true;
  EXPECT_EQ(deliver(), (Trace{"child G", "child P", "done P", "done G"}));
}

TEST_F(ObjectEvents, DisabledAncestorsSwallowTheEvent) {
  p->bInputDisabled = true;
  EXPECT_EQ(deliver(), Trace{});
  p->bInputDisabled = false;
  g->bInputDisabled = true;
  EXPECT_EQ(deliver(), Trace{});
  EXPECT_EQ(t->eventCount, 0);
  // A disabled ancestor also ends the climb after a child, without its handler.
  Event event;
  trace.clear();
  EXPECT_FALSE(p->afterChildEvent(event));
  EXPECT_EQ(trace, Trace{"done P"});
  trace.clear();
}

TEST_F(ObjectEvents, DelegatesTakeWhatTheBaseDoesNotHandle) {
  // Probe's handlers record, then fall back on the base, which hands on to the delegate.
  std::unique_ptr<Probe> dt(probe("dT")), dp(probe("dP"));
  t->pDelegate = dt.get();
  p->pDelegate = dp.get();
  EXPECT_EQ(deliver(), (Trace{"child G", "child P", "child dP", "event T", "event dT", "done P", "done dP", "done G"}));
  dt->handles = 2;
  EXPECT_EQ(deliver(), (Trace{"child G", "child P", "child dP", "event T", "event dT"}));
  dp->handles = 1;
  EXPECT_EQ(deliver(), (Trace{"child G", "child P", "child dP"}));
  // Without a delegate the base handles nothing.
  QelBase plain;
  Event event;
  EXPECT_FALSE(plain.onEvent(event));
  EXPECT_FALSE(plain.onChildEvent(event));
  EXPECT_FALSE(plain.onChildEventDone(event));
  EXPECT_FALSE(plain.deliverEvent(event));
  t->pDelegate = nullptr;
  p->pDelegate = nullptr;
  dt.reset();
  dp.reset();
  trace.clear();
}

// Hits count later children before earlier ones and descendants before their
// ancestor; hidden and dead children and disabled subtrees are skipped.
TEST_F(ObjectEvents, MouseSearchOrder) {
  std::unique_ptr<Probe> root(probe("R"));
  Probe* a = probe("A", root.get());
  Probe* b = probe("B", root.get());
  Probe* b1 = probe("B1", b);
  Probe* hidden = probe("H", root.get());
  Probe* dead = probe("D", root.get());
  for (Probe* o : {root.get(), a, b, b1, hidden, dead}) o->bMouseInside = true;
  hidden->bHidden = true;
  dead->bDead = true;
  auto pick = [&](int32_t counter) { return root->findMouseInside(&counter); };
  EXPECT_EQ(pick(0), b1);
  EXPECT_EQ(pick(1), b);
  EXPECT_EQ(pick(2), a);
  EXPECT_EQ(pick(3), root.get());
  EXPECT_EQ(pick(4), nullptr);
  b1->bMouseInside = false;
  EXPECT_EQ(pick(0), b);
  b->bInputDisabled = true;
  EXPECT_EQ(pick(0), a);
  root->bInputDisabled = true;
  EXPECT_EQ(pick(0), nullptr);
  EXPECT_EQ(QelBase().isMouseInside(), false);
  root.reset();
  trace.clear();
}

// A screen class of a registry of its own, standing for the real one.
RuntimeClassManager g_screens;
ClassInfo g_screenInfo(1u, u"TestScreen", QelBase::staticClass(), nullptr, &g_screens);
ClassInfo g_menuInfo(2u, u"TestMenu", &g_screenInfo, nullptr, &g_screens);
struct TestScreen : public QelBase {
  explicit TestScreen(const ClassInfo* info_) : info(info_) {}
  const ClassInfo* getClass() const override { return info; }
  const ClassInfo* info;
};

TEST_F(ObjectEvents, FindContextWalksUpToTheNearestScreen) {
  EngineHooks::contextClass = &g_screenInfo;
  TestScreen outer(&g_screenInfo);
  TestScreen* menu = new TestScreen(&g_menuInfo);
  outer.addChild(menu);
  menu->addChild(g.release());
  EXPECT_EQ(t->findContext(), menu);
  EXPECT_EQ(menu->findContext(), menu);  // an object that is a screen finds itself
  EXPECT_EQ(outer.findContext(), &outer);
}

TEST_F(ObjectEvents, FindContextWithoutAScreenIsFatal) {
  EXPECT_EXIT(t->findContext(), ::testing::ExitedWithCode(255), "Could not find any Context object\\.");
  EngineHooks::contextClass = &g_screenInfo;
  EXPECT_EXIT(t->findContext(), ::testing::ExitedWithCode(255), "Function: QelBase::findContext\\(\\)");
}

} // namespace

}  // namespace ObjectEventTest
