// Wave 21, the first chaingun turret: the census (the Morblets' draws only),
// the anchor's five-second glide, the checkerboard rows riding their looping
// V an eighth apart, and the end once the turret and the 24 are gone, the
// anchor left.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/ChaingunTurret.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/Navigator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace WaveChaingunIntroductionTest {

namespace {

TEST(WaveChaingunIntroduction, TheBuildIsAlikeOnBothSidesWithTheMorbletsDrawsOnly) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 21);
  WaveBuild::expectBuildCounts(census, {{"register EnemyTargetArea ", 1},
                                        {"register ChaingunTurret ", 1},
                                        {"register AnimatedPath ", 3},
                                        {"register EnemyGenerator ", 3},
                                        {"register MorblingEnemy ", 12},
                                        {"register Morblet ", 12},
                                        {"register NavGotoBezier ", 25},
                                        {"register NavFollowPath ", 24},
                                        {"draw ", 24}});
}

// A solo game moved to wave 21, from the frame its build has run.
class WaveChaingunIntroductionPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    h.comparer.ignoredOfClass[ChaingunTurret::staticClass()] = {"rotation.z", "(state bytes)"};
    h.start();
    server = h.serverRoot()->getGameController();
    h.asServer([&] { server->setWave(21); });
    pilot.bFire = false;
    ASSERT_TRUE(pilot.flyUntil([&] { return rows().size() == 3; }, 20 * 20)) << h.firstDifference.describe();
  }
  std::vector<EnemyGenerator*> rows() { return WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer); }
  EnemyTargetArea* anchor() { return WaveBuild::childrenOf<EnemyTargetArea>(server->enemyLayer).front(); }
  bool fly(int frames) {
    pilot.flyUntil([] { return false; }, frames);
    return !h.firstDifference;
  }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 0.05}};
  GameController* server = nullptr;
  WavePilot pilot{h};
};

TEST_F(WaveChaingunIntroductionPlay, TheAnchorGlidesInFiveSecondsAndTheRowsRideTheirV) {
  EXPECT_GT(anchor()->navigator->position.y, 400.0f);
  ASSERT_TRUE(fly(5 * 20 + 2)) << h.firstDifference.describe();
  EXPECT_NEAR(anchor()->navigator->position.y, 120.0f, 0.01f);
  const auto turrets = WaveBuild::childrenOf<ChaingunTurret>(server->enemyLayer);
  ASSERT_EQ(turrets.size(), 1u);
  EXPECT_NEAR(turrets[0]->position.y, 120.0f, 0.01f);
  // The checkerboard: rows 0 and 2 begin with a morbling, row 1 with a Morblet.
  for (int i = 0; i < 3; ++i) {
    const auto members = WaveBuild::childrenOf<Enemy>(rows()[size_t(i)]);
    ASSERT_EQ(members.size(), 8u) << i;
    const auto morblets = WaveBuild::childrenOf<Morblet>(rows()[size_t(i)]);
    for (int j = 0; j < 8; ++j)
      EXPECT_EQ(dynamic_cast<Morblet*>(members[size_t(j)]) != nullptr, (i + j) % 2 == 1) << i << " " << j;
    // All of a row's Morblets wear one frame.
    for (Morblet* m : morblets) EXPECT_EQ(m->subSkin, morblets.front()->subSkin) << i;
  }
  // On the V: within about 50 of the row line plus the dip, rows 0 and 2 moving
  // toward -x, row 1 toward +x.
  const float lines[3] = {60.0f, 12.0f, -36.0f};
  std::vector<std::vector<float>> xs(3);
  for (int i = 0; i < 3; ++i)
    for (Enemy* e : WaveBuild::childrenOf<Enemy>(rows()[size_t(i)])) {
      EXPECT_LT(std::fabs(e->position.y - lines[i]), 55.0f) << i;
      xs[size_t(i)].push_back(e->position.x);
    }
  ASSERT_TRUE(fly(20)) << h.firstDifference.describe();
  for (int i = 0; i < 3; ++i) {
    int toward = 0;
    const auto members = WaveBuild::childrenOf<Enemy>(rows()[size_t(i)]);
    for (size_t j = 0; j < members.size(); ++j) toward += (members[j]->position.x - xs[size_t(i)][j]) * (i == 1 ? 1 : -1) > 0;
    EXPECT_GE(toward, 6) << "row " << i;
  }
}

TEST_F(WaveChaingunIntroductionPlay, TheWaveEndsWithTheTurretAndTheTwentyFourGoneTheAnchorLeft) {
  ASSERT_TRUE(fly(2 * 20)) << h.firstDifference.describe();
  const auto turret = WaveBuild::childrenOf<ChaingunTurret>(server->enemyLayer).front();
  h.asServer([&] { turret->onKilled(nullptr); });
  ASSERT_TRUE(fly(20)) << h.firstDifference.describe();
  EXPECT_EQ(server->wave, 21) << "the enemies hold it";
  EXPECT_EQ(WaveBuild::liveIn<EnemyTargetArea>(server->enemyLayer), 1);
  for (int round = 0; round < 20 && server->wave == 21; ++round) {
    h.asServer([&] {
      for (Enemy* e : WavePilot::enemiesInPlay(*server)) e->onKilled(nullptr);
    });
    fly(2);
  }
  EXPECT_TRUE(pilot.flyUntil([&] { return server->wave == 22; }, 10 * 20)) << h.firstDifference.describe();
}

}  // namespace

}  // namespace WaveChaingunIntroductionTest
