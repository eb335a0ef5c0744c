// Reference pictures of the spawner pods' waves as a solo game's client
// draws them over the program's data, the scripted pilot firing from low in
// the field: wave 11's pod spinning at the centre
// with both grids half filled, wave 23's wandering pod among the first
// members and a saucer, wave 48's row of pods with falling columns, and
// wave 66's crossing pods with their members on their way.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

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

namespace WaveSpawnerGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;

struct Shot {
  int32_t wave;
  double seconds;  // after the build
  const char* name;
};

class SpawnerGolden : public programdata::ProgramDataTest, public ::testing::WithParamInterface<Shot> {
 protected:
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  std::unique_ptr<GameSessionHarness> h;
};

TEST_P(SpawnerGolden, TheWaveInPlay) {
  const Shot shot = GetParam();
  h = std::make_unique<GameSessionHarness>(
      GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h->start();
  gameRandomSeed = 20261230u;
  GameWorld* server = h->serverRoot()->getGameWorld();
  GameWorld* client = h->clientRoot(0)->getGameWorld();
  h->asServer([&] { h->serverRoot()->getGameController()->setWave(shot.wave); });
  // The scripted pilot flies and fires, low in the field, as a player would.
  WavePilot pilot(*h);
  ASSERT_TRUE(pilot.flyUntil([&] { return server->enemyLayer->pFirstChild != nullptr; }, 30 * 60));
  pilot.flyUntil([] { return false; }, int(shot.seconds / kStep));
  EXPECT_FALSE(WavePilot::enemiesInPlay(*client).empty());
  TgaImage img;
  h->asClient(0, [&] { img = picture(*client->contextPlayfield, 0xFF101820u); });
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), shot.name, img));
}

INSTANTIATE_TEST_SUITE_P(Waves, SpawnerGolden,
                         ::testing::Values(Shot{11, 7.0, "wave11_grids"}, Shot{23, 9.0, "wave23_wander"},
                                           Shot{48, 9.0, "wave48_row"}, Shot{66, 12.0, "wave66_crossing"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return "Wave" + std::to_string(info.param.wave);
                         });

}  // namespace

}  // namespace WaveSpawnerGoldenTest
