// Reference pictures of waves 16 and 17 as a solo game's client draws them
// over the program's data: two fence rows crossing the field, their fences
// part on and part off, over the ship kept low; and the first three corn,
// 6 s in, under the sun's two coronas at their full size.
#include <gtest/gtest.h>

#include <memory>

#include "base/GameRandom.h"
#include "enemies/CornEnemy.h"
#include "enemies/EnemyGenerator.h"
#include "game/ProgramDataFixture.h"
#include "session/MyRootObject.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WavePilot.h"
#include "waves/WaveCornSun.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace FenceRowsAndCornSunGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;

class FenceRowsAndCornSunGolden : public programdata::ProgramDataTest {
 protected:
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  GameWorld* startWave(int32_t wave) {
    h = std::make_unique<GameSessionHarness>(
        GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
    h->start();
    gameRandomSeed = 20261230u;
    h->asServer([&] { h->serverRoot()->getGameController()->setWave(wave); });
    return h->clientRoot(0)->getGameWorld();
  }
  TgaImage shot(GameWorld* client) {
    TgaImage img;
    h->asClient(0, [&] { img = picture(*client->contextPlayfield, 0xFF101820u); });
    return img;
  }
  std::unique_ptr<GameSessionHarness> h;
};

TEST_F(FenceRowsAndCornSunGolden, TwoFenceRowsCrossTheField) {
  GameWorld* client = startWave(16);
  ASSERT_TRUE(h->runUntil([&] { return !WaveBuild::childrenOf<EnemyGenerator>(client->enemyLayer).empty(); },
                          30 * 60));
  // 11 s on: the first row just below the middle, the second near the top,
  // the ship kept low, under the rows, holding its fire.
  WavePilot pilot(*h);
  pilot.bFire = false;
  pilot.flyUntil([] { return false; }, 11 * 60);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "wave16_fences", shot(client)));
}

TEST_F(FenceRowsAndCornSunGolden, ThreeCornUnderTheFullSun) {
  GameWorld* client = startWave(17);
  ASSERT_TRUE(h->runUntil(
      [&] {
        auto* w = dynamic_cast<WaveCornSun*>(client->getCurrentWave());
        return w && w->state == WaveCornSun::STATE_RUNNING && w->timeInState > 6.0;
      },
      30 * 60));
  EXPECT_EQ(WaveBuild::liveIn<CornEnemy>(client->enemyLayer), 3);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "wave17_sun", shot(client)));
}

}  // namespace

}  // namespace FenceRowsAndCornSunGoldenTest
