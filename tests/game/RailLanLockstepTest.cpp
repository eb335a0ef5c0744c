// A LAN game (server and one remote client, a net tick every third frame) on
// a level planet whose rail moves: the client integrates the rail between
// the server's node changes, braking calls and seeks, and takes each of them
// in the same frame as the server, so that railDistance, the level's camera
// and the whole world agree after every net tick.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "editor/EditorLevel.h"
#include "net/NetRole.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "support/game/StubWave.h"
#include "world/GameController.h"
#include "world/ProfileData.h"

namespace RailLanLockstepTest {

namespace {

constexpr double kStep = 1.0 / 60;
// Chapter 4 is planet 3, which has a level file.
constexpr int32_t kLevelChapter = 4;

struct MovingRailFiles : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t /*planet*/) override {
    return std::unique_ptr<SceneryLevel>(makeRailLevelReadBack(
        {{0, 0, 0}, {0, 800, 1}, {0, 1600, 2}, {600, 1600, 0, 200.0f, 100.0f}, {600, 2400, 2}, {600, 3000, 0}}));
  }
};

EditorLevel* levelOf(GameController* gc) { return static_cast<EditorLevel*>(gc->level.get()); }

}  // namespace

TEST(RailLanLockstep, TheClientStepsTheRailAsTheServerThroughSeeksNodeChangesAndBraking) {
  MovingRailFiles files;
  StubWaves stubs(6.0);
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = kStep});
  h.profile().startChapter = kLevelChapter;
  // The ships' shield rings fade on the clients alone (their colour's alpha).
  h.ignoredProperties.insert("color");
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameController* gc = h.serverRoot()->getGameController();
  GameController* cc = h.clientRoot(0)->getGameController();
  ASSERT_TRUE(gc && cc);

  int netTicks = 0, brakingFrames = 0, changesBetweenTicks = 0;
  int32_t farthestNode = 0;
  // Through the chapter's seeks, the first wave's rail with its braking
  // before the stop node, up to the end of that wave.
  for (int i = 0; i < 20 * 60 && gc->state != GameController::GAMESTATE_WAVE_DONE; ++i) {
    const int32_t stateBefore = gc->state;
    h.frame();
    ASSERT_FALSE(h.firstDifference) << "frame " << i << ": " << h.firstDifference.describe();
    ASSERT_TRUE(gc->level && cc->level) << "frame " << i;
    if (stateBefore != gc->state && !h.serverRole().bNetTick) ++changesBetweenTicks;
    brakingFrames += gc->bRailBraking ? 1 : 0;
    farthestNode = std::max(farthestNode, gc->railNode);
    if (!h.serverRole().bNetTick) continue;
    ++netTicks;
    ASSERT_EQ(cc->railDistance, gc->railDistance) << "frame " << i;
    ASSERT_EQ(cc->railPosition, gc->railPosition) << "frame " << i;
    ASSERT_EQ(cc->railSpeed, gc->railSpeed) << "frame " << i;
    ASSERT_EQ(cc->railNode, gc->railNode) << "frame " << i;
    ASSERT_EQ(levelOf(cc)->cameraPosition.x, levelOf(gc)->cameraPosition.x) << "frame " << i;
    ASSERT_EQ(levelOf(cc)->cameraPosition.y, levelOf(gc)->cameraPosition.y) << "frame " << i;
  }
  EXPECT_EQ(gc->state, GameController::GAMESTATE_WAVE_DONE);
  EXPECT_GT(netTicks, 250);
  EXPECT_GT(changesBetweenTicks, 0) << "state changes, with their seeks, fell between net ticks";
  EXPECT_GT(brakingFrames, 0);
  EXPECT_GE(farthestNode, 4) << "the camera went past the first wave's stop node";
  EXPECT_GT(gc->railDistance, 2900.0f);
}

}  // namespace RailLanLockstepTest
