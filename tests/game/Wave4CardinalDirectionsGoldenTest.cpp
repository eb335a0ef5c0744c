// Reference picture of wave 45's second stage as a solo game's client draws
// it over the program's data: stage 1 emptied by the server, the formation
// grid at the middle of the left edge, its creatures streaming in from
// beyond it, and the danger ring that warns of the left edge.
#include <gtest/gtest.h>

#include <memory>

#include "base/GameRandom.h"
#include "engine/ContextBlender.h"
#include "game/ProgramDataFixture.h"
#include "session/MyRootObject.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/Wave.h"

namespace Wave4CardinalDirectionsGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;

class Wave45Golden : public programdata::ProgramDataTest {
 protected:
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  std::unique_ptr<GameSessionHarness> h;
};

TEST_F(Wave45Golden, TheSecondStageFromTheLeftWithItsDangerRing) {
  h = std::make_unique<GameSessionHarness>(
      GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h->start();
  gameRandomSeed = 20261230u;
  GameWorld* server = h->serverRoot()->getGameWorld();
  GameWorld* client = h->clientRoot(0)->getGameWorld();
  const auto stateOf = [](GameWorld* w) { return w->getCurrentWave() ? w->getCurrentWave()->state : -1; };
  h->asServer([&] { h->serverRoot()->getGameController()->setWave(45); });
  ASSERT_TRUE(h->runUntil([&] { return stateOf(server) == 1; }, 30 * 60));
  h->asServer([&] { server->enemyLayer->sendReleaseChildren(); });
  ASSERT_TRUE(h->runUntil([&] { return stateOf(client) == 2; }, 60));
  // 2.5 s on, while the ring of its three seconds shows: the background has
  // turned, rows 0 and 1 are on the grid's knots and row 2 flies in.
  h->runFrames(150);
  EXPECT_FALSE(WavePilot::enemiesInPlay(*client).empty());
  TgaImage img;
  h->asClient(0, [&] { img = picture(*client->contextPlayfield, 0xFF101820u); });
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "wave45_stage2", img));
}

}  // namespace

}  // namespace Wave4CardinalDirectionsGoldenTest
