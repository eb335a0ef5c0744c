// Reference pictures of waves 25, 80, 97, 40 and 112 as a solo game's client
// draws them over the program's data, the ship holding its fire: the first
// formation on its figure eight beside the danger strip; the quadrants'
// barrier spheres on the rippling grid; the zappers marching over the four
// shields with the saucer waiting; the pilots' parade; and the highway of
// eggs swaying on its target area.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/GameRandom.h"
#include "game/ProgramDataFixture.h"
#include "session/MyRootObject.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace GridAndLeaderWavesGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;

struct Shot {
  int32_t wave;
  double seconds;
  const char* name;
};

class GridAndLeaderWavesGolden : public programdata::ProgramDataTest,
                                 public ::testing::WithParamInterface<Shot> {
 protected:
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  std::unique_ptr<GameSessionHarness> h;
};

TEST_P(GridAndLeaderWavesGolden, TheWaveLooksAsItsReference) {
  const Shot shot = GetParam();
  h = std::make_unique<GameSessionHarness>(
      GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h->start();
  gameRandomSeed = 20261230u;
  GameWorld* server = h->serverRoot()->getGameWorld();
  GameWorld* client = h->clientRoot(0)->getGameWorld();
  h->asServer([&] { h->serverRoot()->getGameController()->setWave(shot.wave); });
  ASSERT_TRUE(h->runUntil([&] { return server->state == GameWorld::GAMESTATE_WAVE_PLAY; }, 30 * 60));
  WavePilot pilot(*h);
  pilot.bFire = false;
  pilot.flyUntil([] { return false; }, int(shot.seconds / kStep + 0.5));
  TgaImage img;
  h->asClient(0, [&] { img = picture(*client->contextPlayfield, 0xFF101820u); });
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), shot.name, img));
}

INSTANTIATE_TEST_SUITE_P(Waves, GridAndLeaderWavesGolden,
                         ::testing::Values(Shot{25, 9.0, "wave25_infinity"}, Shot{80, 3.0, "wave80_quadrants"},
                                           Shot{97, 5.0, "wave97_invaders"}, Shot{40, 5.0, "wave40_parade"},
                                           Shot{112, 10.0, "wave112_highway"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return "Wave" + std::to_string(info.param.wave);
                         });

}  // namespace

}  // namespace GridAndLeaderWavesGoldenTest
