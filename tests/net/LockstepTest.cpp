// A small replicated scene run in lockstep: the server's root spawns, changes,
// moves and deletes objects on every net tick from synchronised random draws,
// clients join at the start and in the middle, and the worlds must agree after
// every net tick; a field damaged on purpose is named exactly.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "net/NetConnection.h"
#include "net/NetTestObjects.h"
#include "support/net/LockstepHarness.h"

namespace LockstepTest {

namespace {

class Lockstep : public NetTest {
 protected:
  // A session whose server root steps the scene on every net tick.
  static void startScene(LockstepHarness& h) {
    h.start();
    static_cast<TestRoot*>(h.server().root)->bStepping = true;
  }
};

TEST_F(Lockstep, ASceneWithRandomDrawsStaysInStepFor1000Ticks) {
  for (const bool bUdp : {false, true}) {
    SCOPED_TRACE(bUdp ? "UDP on 127.0.0.1" : "emulated connection");
    LockstepHarness::Options options;
    options.bUdp = bUdp;
    LockstepHarness h([] { return new TestRoot(); }, options);
    startScene(h);
    ASSERT_EQ(h.server().connection->isEmulated(), !bUdp);
    const int32_t ticksBefore = h.server().netTickCount;
    ASSERT_FALSE(h.runNetTicks(300)) << h.firstDifference.describe();
    h.addClient();  // joins a world that has been running
    ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
    ASSERT_FALSE(h.runNetTicks(700)) << h.firstDifference.describe();

    auto* root = static_cast<TestRoot*>(h.server().root);
    auto* late = static_cast<TestRoot*>(h.client(1).root);
    EXPECT_EQ(root->steps, h.server().netTickCount - ticksBefore);
    EXPECT_GE(root->steps, 1000);
    EXPECT_EQ(static_cast<TestRoot*>(h.client(0).root)->steps, root->steps);
    EXPECT_GT(late->steps, 600);  // the steps since it joined
    // The scene did something: objects came and went, and numbers were drawn.
    EXPECT_GT(root->getSpinnerCount(), 0);
    EXPECT_GT(root->spawned, 50);
    EXPECT_GT(root->changed, 50);
    EXPECT_GT(root->moved, 50);
    EXPECT_GT(root->deleted, 20);
    EXPECT_NE(h.server().netRandom.index, NetRandom::UNSEEDED);
    EXPECT_TRUE(h.clientEnd(0).isOpen() && h.clientEnd(1).isOpen());
    EXPECT_TRUE(h.serverEnd(0).isOpen() && h.serverEnd(1).isOpen());
  }
}

struct Damage {
  const char* what;
  // Damages client 0's world; returns the object path it expects in the report.
  std::function<std::string(LockstepHarness& h)> damage;
  const char* property;
};

Spinner* clientSpinner(LockstepHarness& h) { return static_cast<TestRoot*>(h.client(0).root)->getSpinner(0); }
std::string pathOf(const Spinner* s) { return "/TestRoot#1/Spinner#" + std::to_string(s->objectUID); }

const Damage kDamage[] = {
    {"a float property",
     [](LockstepHarness& h) {
       Spinner* s = clientSpinner(h);
       s->speed += 0.5f;
       return pathOf(s);
     },
     "speed"},
    {"the state",
     [](LockstepHarness& h) {
       Spinner* s = clientSpinner(h);
       s->state += 1;
       return pathOf(s);
     },
     "StateBase.state"},
    {"a synchronised random word",
     [](LockstepHarness& h) {
       h.client(0).netRandom.state[400] ^= 1u;
       return std::string("role");
     },
     "NetRandom.state[400]"},
    {"the UID counter",
     [](LockstepHarness& h) {
       h.client(0).nextObjectUID += 1;
       return std::string("role");
     },
     "nextObjectUID"},
    {"a missing child",
     [](LockstepHarness& h) {
       Spinner* s = clientSpinner(h);
       s->getParent()->removeChild(s);
       return std::string("/TestRoot#1");
     },
     "(children)"},
};

TEST_F(Lockstep, ADamagedFieldIsReportedByObjectPathAndProperty) {
  for (const Damage& d : kDamage) {
    SCOPED_TRACE(d.what);
    LockstepHarness h([] { return new TestRoot(); });
    startScene(h);
    ASSERT_FALSE(h.runNetTicks(40)) << h.firstDifference.describe();
    ASSERT_NE(clientSpinner(h), nullptr);
    const std::string path = d.damage(h);
    // Not in the step: the damaged spinner's neighbours stay as they are.
    static_cast<TestRoot*>(h.server().root)->bStepping = false;
    const LockstepDifference diff = h.compare();
    ASSERT_TRUE(diff);
    EXPECT_EQ(diff.client, 0);
    EXPECT_EQ(diff.objectPath, path);
    EXPECT_EQ(diff.property, d.property);
    EXPECT_NE(diff.serverValue, diff.clientValue);
    // Also after the next frame.
    const LockstepDifference later = h.runNetTicks(1);
    EXPECT_EQ(later.objectPath, path);
    EXPECT_EQ(later.property, d.property);
  }
}

TEST_F(Lockstep, TheReportNamesTheValues) {
  LockstepHarness h([] { return new TestRoot(); });
  h.start();
  Spinner* s = spawnSpinner(h, 0.5f);
  ASSERT_FALSE(h.runNetTicks(1));
  static_cast<Spinner*>(h.onClient(0, s->objectUID))->speed = 7.0f;
  EXPECT_EQ(h.compare().describe(), "client 0: " + pathOf(s) + " speed: server 0.5, client 7");
  // Left out of the comparison, it is not reported (the state's bytes carry it too).
  h.ignoredProperties.insert("speed");
  h.ignoredProperties.insert("(state bytes)");
  EXPECT_FALSE(h.compare()) << h.compare().describe();
}

} // namespace

}  // namespace LockstepTest
