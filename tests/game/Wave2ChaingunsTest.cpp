// Wave 46, the two turrets in their turning rings: the census (alike on both
// sides, nothing sent, nothing drawn), the anchor's fall, the turrets' places,
// the barriers' release, and how the wave ends once both turrets are shot.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/Barrier5.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyTargetArea.h"
#include "nav/Navigator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace Wave2ChaingunsTest {

namespace {

TEST(Wave2Chainguns, TheBuildIsAlikeOnBothSidesAndDrawsNothing) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 46);
  WaveBuild::expectBuildCounts(census, {{"register ChaingunTurret ", 2},
                                        {"register EnemyTargetArea ", 7},
                                        {"register NavGotoBezier ", 1},
                                        {"register NavRotate ", 6},
                                        {"register EnemyGenerator ", 6},
                                        {"register Barrier5_0 ", 16},
                                        {"register Barrier5_1 ", 20},
                                        {"register Barrier5_2 ", 24},
                                        // 60 ring places, and the start places of the
                                        // turrets, the hubs and the barriers.
                                        {"register NavPoint ", 60 + 2 + 6 + 60},
                                        {"draw ", 0}});
}

// A solo game moved to wave 46, from the frame its build has run.
class Wave2ChaingunsPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // A turret turns toward the ship where each machine shows it.
    h.comparer.ignoredOfClass[ChaingunTurret::staticClass()] = {"rotation.z", "(state bytes)"};
    h.start();
    server = h.serverRoot()->getGameWorld();
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(46); });
    pilot.bFire = false;
    ASSERT_TRUE(h.runUntil([&] { return turrets().size() == 2; }, 20 * 20)) << h.firstDifference.describe();
  }
  std::vector<ChaingunTurret*> turrets() { return WaveBuild::childrenOf<ChaingunTurret>(server->enemyLayer); }
  std::vector<EnemyTargetArea*> areas() { return WaveBuild::childrenOf<EnemyTargetArea>(server->enemyLayer); }
  std::vector<EnemyGenerator*> rings() { return WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer); }
  int barriersInPlay() {
    int n = 0;
    for (EnemyGenerator* g : rings()) n += int(WaveBuild::childrenOf<Barrier5>(g).size());
    return n;
  }
  // Frames flown by a pilot that holds its fire and keeps the ship low, out
  // of the barriers' way; whether no difference came.
  bool fly(int frames) {
    pilot.flyUntil([] { return false; }, frames);
    return !h.firstDifference;
  }
  void kill(Enemy* e) {
    h.asServer([&] { e->onKilled(nullptr); });
  }

  // A step that divides the barriers' tenth of a second.
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 0.05}};
  GameWorld* server = nullptr;
  WavePilot pilot{h};
};

TEST_F(Wave2ChaingunsPlay, TheAnchorFallsInASecondAndTheBarriersFlyInOneATenthApart) {
  const auto anchor = areas().front();
  // One step into its fall from 2 H.
  EXPECT_LT(anchor->navigator->position.y, 480.0f);
  EXPECT_GT(anchor->navigator->position.y, 440.0f);
  // Ring 2 of turret 0: its first barrier at once, its twelfth 1.1 s later.
  EnemyGenerator* ring2 = rings()[2];
  ASSERT_TRUE(fly(21)) << h.firstDifference.describe();
  EXPECT_NEAR(anchor->navigator->position.y, 120.0f, 0.01f);
  EXPECT_EQ(anchor->navigator->position.x, 0.0f);
  EXPECT_TRUE(ring2->reserveContainer.hasMember()) << "one barrier still waits at 1.05 s";
  // Turret 0 on the right, turret 1 on the left, both level with the anchor.
  const auto both = turrets();
  EXPECT_NEAR(both[0]->position.x, 200.0f, 0.01f);
  EXPECT_NEAR(both[1]->position.x, -200.0f, 0.01f);
  EXPECT_NEAR(both[0]->position.y, 120.0f, 0.01f);
  ASSERT_TRUE(fly(2)) << h.firstDifference.describe();
  EXPECT_FALSE(ring2->reserveContainer.hasMember());
  EXPECT_EQ(barriersInPlay(), 60);
  // Five seconds on every barrier stands on its ring around its turret.
  ASSERT_TRUE(fly(4 * 20)) << h.firstDifference.describe();
  const float radii[3] = {100.0f, 137.5f, 175.0f};
  for (int j = 0; j < 3; ++j) {
    for (Barrier5* b : WaveBuild::childrenOf<Barrier5>(rings()[size_t(j)])) {
      const V3 d = b->position - both[0]->position;
      EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), radii[j], 0.5f) << j;
    }
  }
}

TEST_F(Wave2ChaingunsPlay, OneTurretShotLeavesItsRingsTurningAndBothEndTheWave) {
  ASSERT_TRUE(fly(5 * 20)) << h.firstDifference.describe();
  const auto both = turrets();
  kill(both[0]);
  // Ring 1's hub of the shot turret keeps turning, the other way.
  EnemyTargetArea* hub = areas()[2];
  const float before = hub->navigator->heading;
  ASSERT_TRUE(fly(3 * 20)) << h.firstDifference.describe();
  EXPECT_NEAR(hub->navigator->heading - before, -0.3f, 0.01f);
  EXPECT_EQ(barriersInPlay(), 60);
  kill(both[1]);
  // Up to 2.0 s without a counting enemy the barriers stay; then they go and
  // the wave is over.
  ASSERT_TRUE(fly(38)) << h.firstDifference.describe();
  EXPECT_EQ(barriersInPlay(), 60);
  EXPECT_TRUE(pilot.flyUntil([&] { return barriersInPlay() == 0; }, 10)) << h.firstDifference.describe();
  EXPECT_TRUE(pilot.flyUntil([&] { return server->wave == 47; }, 10 * 20)) << h.firstDifference.describe();
}

}  // namespace

}  // namespace Wave2ChaingunsTest
