// Reference picture of wave 46 as a solo game's client draws it over the
// program's data: the two turrets level with the fallen anchor, each inside
// its three rings of barriers, settled on their places and turning.
#include <gtest/gtest.h>

#include <memory>

#include "base/GameRandom.h"
#include "engine/ContextBlender.h"
#include "enemies/ChaingunTurret.h"
#include "game/ProgramDataFixture.h"
#include "session/MyRootObject.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace Wave2ChaingunsGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;

class Wave46Golden : public programdata::ProgramDataTest {
 protected:
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  std::unique_ptr<GameSessionHarness> h;
};

TEST_F(Wave46Golden, BothTurretsInsideTheirTurningRings) {
  h = std::make_unique<GameSessionHarness>(
      GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h->start();
  gameRandomSeed = 20261230u;
  GameWorld* client = h->clientRoot(0)->getGameWorld();
  h->asServer([&] { h->serverRoot()->getGameController()->setWave(46); });
  ASSERT_TRUE(h->runUntil([&] { return WaveBuild::childrenOf<ChaingunTurret>(client->enemyLayer).size() == 2; },
                          30 * 60));
  // 5.5 s on: every barrier has eased onto its ring; the first bursts are out.
  h->runFrames(330);
  TgaImage img;
  h->asClient(0, [&] { img = picture(*client->contextPlayfield, 0xFF101820u); });
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "wave46_rings", img));
}

}  // namespace

}  // namespace Wave2ChaingunsGoldenTest
