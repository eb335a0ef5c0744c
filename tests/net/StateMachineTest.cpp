// The state machine's changes through gotoState on the server and the
// clients, the state call, the delay's wire precision and the scope guards.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "net/NetRole.h"
#include "net/NetTestObjects.h"
#include "object/ClientScope.h"
#include "object/EngineHooks.h"
#include "object/QelBaseRPC.h"
#include "object/ServerScope.h"
#include "support/net/LockstepHarness.h"
#include "support/object/PacketTestUtil.h"

namespace StateMachineTest {

namespace {

// A registered probe under a role of the given side, which is current.
class StateMachine : public NetTest {
 protected:
  Probe* machineOn(bool bServer) {
    // The role is built first and made current at the end, because the state calls in these tests
    // depend on which side the current role is.
    role = std::make_unique<BareRole>(bServer);
    Probe* p = probe("m");
    role->registerObject(p, 0);
    role->addChild(p);
    ::ReplicationRole::current = role.get();
    return p;
  }
  // The global pointer is cleared before the role it names is destroyed, so it never points at a
  // dead role. The trace is emptied too, since stateChanges counts what it holds and entries left
  // over would add to a later test.
  void TearDown() override {
    ::ReplicationRole::current = nullptr;
    role.reset();
    trace.clear();
    NetTest::TearDown();
  }
  // Matches the whole entry "state m", so the count depends on machineOn naming its probe m.
  int stateChanges() const { return int(std::count(trace.begin(), trace.end(), "state m")); }

  std::unique_ptr<NetRole> role;
};

TEST_F(StateMachine, ADelayedChangeOnTheServerFiresOnTheTickThatUsesItUp) {
  Probe* m = machineOn(true);
  m->gotoState(5, 0.5);
  EXPECT_EQ(m->state, 0);
  EXPECT_EQ(m->stateGoto, 5);
  // The qualified name calls StateBase's own tick, past any override. The delay of 0.5 falls to
  // 0.3 and then 0.1 in the first two ticks, and the third takes it below zero.
  m->StateBase::tick(0.0, 0.2);
  m->StateBase::tick(0.0, 0.2);
  EXPECT_EQ(m->state, 0);
  EXPECT_EQ(stateChanges(), 0);
  m->StateBase::tick(0.0, 0.2);
  EXPECT_EQ(m->state, 5);
  // The age starts at zero on the firing tick; the 0.1 by which that tick overshot the delay is
  // not credited to the new state.
  EXPECT_EQ(m->timeInState, 0.0);
  EXPECT_EQ(stateChanges(), 1);
}

TEST_F(StateMachine, RequestsForThePendingStateAreIgnoredAndOthersReplaceIt) {
  Probe* m = machineOn(true);
  m->gotoState(5, 0.5);
  m->StateBase::tick(0.0, 0.2);
  m->gotoState(5, 2.0);  // the first countdown runs on
  m->gotoState(5, 0.0);  // nothing either
  // One tick of 0.2 was taken from 0.5. A restart by the second request would show 2.0 here, and
  // an immediate change 0.
  EXPECT_DOUBLE_EQ(m->stateLeft, 0.3);
  EXPECT_EQ(m->state, 0);
  m->gotoState(6, 0.0);  // at once, and the pending change is gone
  EXPECT_EQ(m->state, 6);
  EXPECT_EQ(m->stateLeft, 0.0);
  EXPECT_EQ(stateChanges(), 1);
  // Five ticks make 1.0 in total, well past the 0.3 that was left for state 5, so a countdown that
  // had survived the replacement would show.
  for (int k = 0; k < 5; ++k) m->StateBase::tick(0.0, 0.2);
  EXPECT_EQ(m->state, 6);
  m->gotoState(7, -1.0);  // a negative delay changes at once on the server
  EXPECT_EQ(m->state, 7);
  // The negative delay is stored as it was given, while the change itself does not wait for a
  // tick.
  EXPECT_EQ(m->stateLeft, -1.0);
  EXPECT_EQ(stateChanges(), 2);
}

TEST_F(StateMachine, OnAClientADelayedCallOnlyRecordsTheStateAndAnImmediateOneChanges) {
  Probe* m = machineOn(false);
  RPC_QelBase_gotoState later;
  later.target = m;
  later.args = {3, 1.0};
  RPC::execute(later);  // as received from the server
  EXPECT_EQ(m->state, 0);
  EXPECT_EQ(m->stateGoto, 3);
  // The delay of 1.0 is not kept, so no countdown starts on the client; the call leaves its mark
  // in stateGoto alone.
  EXPECT_EQ(m->stateLeft, 0.0);
  EXPECT_EQ(stateChanges(), 0);
  RPC_QelBase_gotoState now;
  now.target = m;
  now.args = {4, 0.0};
  RPC::execute(now);
  EXPECT_EQ(m->state, 4);
  EXPECT_EQ(stateChanges(), 1);
}

TEST_F(StateMachine, SetStateResetsTheAgeAndCallsNoHook) {
  Probe* m = machineOn(true);
  // The fields are written directly to give the machine an age and a pending target. The call then
  // sets the state it already has, which shows that an equal value still resets the age.
  m->state = 2;
  m->timeInState = 4.0;
  m->stateGoto = 9;
  RPC_QelBase_setState::call(m, 2);
  EXPECT_EQ(m->state, 2);
  EXPECT_EQ(m->timeInState, 0.0);
  // The pending target outlives setState, which replaces the current state and leaves stateGoto
  // alone.
  EXPECT_EQ(m->stateGoto, 9);
  EXPECT_EQ(stateChanges(), 0);
}

TEST_F(StateMachine, TheDelayTravelsAsA16BitFloatAndTheServerRunsWhatTheClientsRead) {
  Probe* m = machineOn(true);
  // Emptied so that the reader below starts exactly at the call.
  role->outPacket.reset();
  m->gotoState(5, 0.1);
  // 0.1 is 1.6 / 16, and ten mantissa bits round 1.6 to 1638 / 1024, which gives 1638 / 16384 =
  // 0.0999755859375. The server keeps this rounded value, not the 0.1 it was passed, so both sides
  // count from the same number.
  EXPECT_EQ(m->stateLeft, 0.0999755859375);
  // The call as a client reads it.
  auto r = readerOf(bytesOf(role->outPacket));
  uint8_t code = 0;
  // The parts must be read in the order they were written: two bits of code, the class ID, then
  // the target and arguments. A wrong step would misplace what follows, hence the ASSERTs.
  r->doBits(&code, 2);
  ASSERT_EQ(code, 3);
  const ClassInfo* cls = nullptr;
  r->doClassID(&cls);
  ASSERT_EQ(cls, RPC_QelBase_gotoState::staticClass());
  RPC_QelBase_gotoState received;
  received.serialize(*r);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(received.target, m);
  EXPECT_EQ(std::get<0>(received.args), 5);
  EXPECT_EQ(std::get<1>(received.args), 0.0999755859375);
}

TEST_F(StateMachine, ScopesTellTheSideAndNarrowTheFlagsUntilTheyEnd) {
  {
    ServerScope s;
    ClientScope c;
    EXPECT_FALSE(s.bActive || c.bActive);  // no role
  }
  machineOn(true);
  // Both flags are raised first, so that a flag cleared by a scope can be seen to drop and later
  // to return.
  role->bExecutesOnServer = role->bExecutesOnClient = true;
  {
    ServerScope s;
    EXPECT_TRUE(s.bActive);
    ClientScope c;
    EXPECT_FALSE(c.bActive);
    EXPECT_TRUE(role->bExecutesOnServer);
    EXPECT_FALSE(role->bExecutesOnClient);
    {
      // The inner scope ends while the outer one is still open, and its end must not raise the
      // flag early.
      ClientScope inner;
      EXPECT_FALSE(role->bExecutesOnClient);
    }
    EXPECT_FALSE(role->bExecutesOnClient);
  }
  EXPECT_TRUE(role->bExecutesOnServer && role->bExecutesOnClient);
  // This role lives on the stack, so current has to point back at the fixture's role before the
  // test returns.
  BareRole client(false);
  ::ReplicationRole::current = &client;
  client.bExecutesOnServer = true;
  {
    ServerScope s;
    ClientScope c;
    EXPECT_FALSE(s.bActive);
    EXPECT_TRUE(c.bActive);
    EXPECT_FALSE(client.bExecutesOnServer);
  }
  EXPECT_TRUE(client.bExecutesOnServer);
  ::ReplicationRole::current = role.get();
}

// ---------------------------------------------------------------- both sides in step

class StateInStep : public NetTest {};

TEST_F(StateInStep, ADelayedChangeHappensOnTheSameNetTickOnBothSides) {
  LockstepHarness h([] { return new TestRoot(); });
  h.start();
  Spinner* s = spawnSpinner(h);
  ASSERT_FALSE(h.runNetTicks(2));
  auto* copy = dynamic_cast<Spinner*>(h.onClient(0, s->objectUID));
  ASSERT_NE(copy, nullptr);

  const double delay = 0.5;
  h.asServer([&] { s->gotoState(3, delay); });
  // Read before another frame runs, so it is the tick on which the call was made.
  const int32_t callTick = h.server().netTickCount;
  // The frame that uses the delay up, counted the way the state machine counts.
  double left = double(float(delay));
  int32_t expected = callTick;
  // Repeats the subtraction instead of dividing 0.5 by 0.05: 0.05 has no exact binary form, so the
  // rounded remainders decide on which tick zero is reached.
  while (left > 0.0) {
    left -= 0.05;
    ++expected;
  }
  int32_t serverTick = -1, clientTick = -1;
  // The limit of 40 frames ends the loop if the client never changes. Should the client change
  // ahead of the server, serverTick stays -1 and the comparison below fails.
  for (int f = 0; f < 40 && clientTick < 0; ++f) {
    h.frame();
    if (serverTick < 0 && s->state == 3) serverTick = h.server().netTickCount;
    if (clientTick < 0 && copy->state == 3) clientTick = h.client(0).netTickCount;
  }
  EXPECT_EQ(serverTick, expected);
  EXPECT_EQ(clientTick, expected);
  EXPECT_EQ(s->stateChanges, 1);
  EXPECT_EQ(copy->stateChanges, 0);  // the client learns the change from the state call
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

} // namespace

}  // namespace StateMachineTest
