#pragma once
// Test objects of the object tree that write what happens to them into a shared
// trace, and a fixture with a list of live objects and engine hooks of its own.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "object/EngineHooks.h"
#include "object/Event.h"
#include "object/LiveObjectList.h"
#include "object/QelBase.h"
#include "object/ReplicationRole.h"

using Trace = std::vector<std::string>;

class Probe : public QelBase {
 public:
  Probe(Trace* trace_, std::string name_) : trace(trace_), name(std::move(name_)) {}
  ~Probe() override { record("~"); }

  void tick(double time, double delta) override {
    record("tick ");
    if (bDieInTick) bDead = true;
    QelBase::tick(time, delta);
  }
  void render() override {
    record("render ");
    QelBase::render();
  }
  void onStateChange() override { record("state "); }
  bool isMouseInside() override { return bMouseInside; }
  bool onChildEvent(const Event& event) override {
    record("child ");
    return handles == 1 || QelBase::onChildEvent(event);
  }
  bool onEvent(const Event& event) override {
    record("event ");
    lastEvent = event;
    ++eventCount;
    if (onEventAction) onEventAction(event);
    return handles == 2 || QelBase::onEvent(event);
  }
  bool onChildEventDone(const Event& event) override {
    record("done ");
    return handles == 3 || QelBase::onChildEventDone(event);
  }

  void record(const std::string& what) {
    if (trace) trace->push_back(what + name);
  }

  Trace* trace;
  std::string name;
  bool bDieInTick = false;
  bool bMouseInside = false;
  int handles = 0;  // 1 onChildEvent, 2 onEvent, 3 onChildEventDone returns true
  Event lastEvent;
  int eventCount = 0;
  std::function<void(const Event&)> onEventAction;
};

// Every test gets a list of live objects of its own and clean engine hooks.
class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LiveObjectList::setCurrent(&live);
    ReplicationRole::current = nullptr;
    EngineHooks::eventDispatcher = nullptr;
    savedContextClass = EngineHooks::contextClass;
    EngineHooks::contextClass = nullptr;
    EngineHooks::resourceNameOf = nullptr;
    EngineHooks::findResource = nullptr;
  }
  void TearDown() override {
    EXPECT_EQ(live.getCount(), 0) << "objects left alive";
    LiveObjectList::setCurrent(nullptr);
    ReplicationRole::current = nullptr;
    EngineHooks::eventDispatcher = nullptr;
    EngineHooks::contextClass = savedContextClass;
    EngineHooks::resourceNameOf = nullptr;
    EngineHooks::findResource = nullptr;
  }

  Probe* probe(const std::string& name, QelBase* parent = nullptr) {
    Probe* p = new Probe(&trace, name);
    if (parent) parent->addChild(p);
    return p;
  }

  LiveObjectList live;
  Trace trace;
  const ClassInfo* savedContextClass = nullptr;
};
