// Reference pictures of waves 86, 87, 110 and 115 as a solo game's client
// draws them over the program's data: the three flowers with their first
// rings circling the centre Morblets; the two covers' walls with the first
// morblings hopping; the block settled with its two square holes and their
// astronauts; and the six triangles ridden by all 80 enemies. The ship is
// held down from the start, to the bottom edge out of the enemies' way (to
// the lower right corner for the triangles, whose lower corners sweep the
// middle of the bottom).
#include <gtest/gtest.h>

#include <memory>

#include "base/GameRandom.h"
#include "engine/ContextBlender.h"
#include "game/ProgramDataFixture.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace FlowersToTrianglesGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kParkSeconds = 1.5;

class FlowersToTrianglesGolden : public programdata::ProgramDataTest {
 protected:
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  // The client's play field, the seconds after the wave's build came there.
  void expectPicture(int32_t wave, double seconds, const char* name, bool bToTheRight = false) {
    h = std::make_unique<GameSessionHarness>(
        GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
    h->start();
    gameRandomSeed = 20261230u;
    GameWorld* client = h->clientRoot(0)->getGameWorld();
    h->asServer([&] { h->serverRoot()->getGameController()->setWave(wave); });
    const auto key = [](GameConfiguration::ControlAction action) {
      return theGlobal->gameConfiguration.controls[action][0];
    };
    const int from = h->frames, until = from + int(kParkSeconds / kStep);
    h->script(0).at(from).keyDown(key(GameConfiguration::CONTROL_DOWN)).at(until).keyUp(key(GameConfiguration::CONTROL_DOWN));
    if (bToTheRight)
      h->script(0).at(from).keyDown(key(GameConfiguration::CONTROL_RIGHT)).at(until).keyUp(key(GameConfiguration::CONTROL_RIGHT));
    ASSERT_TRUE(h->runUntil([&] { return client->wave == wave && client->enemyLayer->pFirstChild; }, 30 * 60));
    h->runFrames(int(seconds / kStep));
    TgaImage img;
    h->asClient(0, [&] { img = picture(*client->contextPlayfield, 0xFF101820u); });
    EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), name, img));
  }
  std::unique_ptr<GameSessionHarness> h;
};

TEST_F(FlowersToTrianglesGolden, Wave86FlowersWithTheirFirstRings) { expectPicture(86, 7.0, "wave86_flowers"); }

TEST_F(FlowersToTrianglesGolden, Wave87CoversAndTheFirstHoppers) { expectPicture(87, 4.0, "wave87_covers"); }

TEST_F(FlowersToTrianglesGolden, Wave110TheSettledBlock) { expectPicture(110, 5.0, "wave110_block"); }

TEST_F(FlowersToTrianglesGolden, Wave115EveryRiderOnItsTriangle) { expectPicture(115, 14.0, "wave115_triangles", true); }

}  // namespace

}  // namespace FlowersToTrianglesGoldenTest
