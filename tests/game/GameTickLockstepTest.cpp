// Twenty seconds of a solo game in lockstep: the client's keys steer, the
// server's record follows the client's position, Escape pauses and resumes,
// the stub waves end and a record out of lives ends the game; the trees of
// both sides agree after every net tick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "menus/OverlayPictureFixture.h"
#include "object/ChildIterator.h"
#include "overlays/ContextOverlay.h"
#include "overlays/PauseOverlay.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/RailLevel.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/StubWave.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "support/game/FirstPlayer.h"

namespace GameTickLockstepTest {

namespace {

constexpr int kKeyRight = 0xCD;
constexpr int kKeyUp = 0xC8;
constexpr int kFrames = 20 * 60;

// Within what a 16-bit float keeps of the value.
bool nearFloat16(float got, float want) { return std::fabs(got - want) <= std::max(0.01f, std::fabs(want) / 1024.0f); }

// The pause menu's pictures come from the fixture's sheets.
class GameTickLockstep : public overlaytest::OverlayPictureFixture {};

}  // namespace

TEST_F(GameTickLockstep, TwentySecondsOfSoloPlayStayInStepFromSteeringToGameOver) {
  StubWaves stubs(0.5);
  PointRailLevels rails;
  GameSessionHarness h({.gameType = 0, .timeStep = 1.0 / 60});
  // A chapter outside space: the set-up's zoom to 1.0 leaves the play
  // camera where construction put it (and its level's rail stands still).
  h.profile().startChapter = 4;
  h.start();
  GameConfiguration& config = theGlobal->gameConfiguration;
  config.keyboardSensitivity = 2;
  config.controls[GameConfiguration::CONTROL_RIGHT][0] = kKeyRight;
  config.controls[GameConfiguration::CONTROL_UP][0] = kKeyUp;
  // Right, then up and right, then nothing; Escape pauses, Escape resumes.
  h.script(0)
      .at(30).keyDown(kKeyRight)
      .at(90).keyDown(kKeyUp)
      .at(150).keyUp(kKeyRight).keyUp(kKeyUp)
      .at(240).keyDown(ContextOverlay::KEY_ESCAPE)
      .at(241).keyUp(ContextOverlay::KEY_ESCAPE)
      .at(300).keyDown(ContextOverlay::KEY_ESCAPE)
      .at(301).keyUp(ContextOverlay::KEY_ESCAPE);

  GameWorld* gc = h.serverRoot()->getGameWorld();
  PlayerInfo* server = firstPlayer(h.serverRoot());
  PlayerInfo* client = firstPlayer(h.clientRoot(0));
  ASSERT_TRUE(server && client);
  const V3 start = client->localPosition;
  V3 sent = client->localPosition;
  std::vector<int32_t> states{gc->state};
  int followed = 0, pausedFrames = 0, clientPausedFrames = 0, playEntries = 0;
  bool bLivesTaken = false;
  for (int i = 0; i < kFrames && !h.firstDifference; ++i) {
    const bool bClientNetTick = [&] {
      h.frame();
      return h.clientRole(0).bNetTick;
    }();
    // What the client sent at its last net tick is the server's position now.
    if (h.serverRole().bNetTick && i > 0) {
      EXPECT_TRUE(nearFloat16(server->position.x, sent.x)) << "frame " << i << ": " << server->position.x << " " << sent.x;
      EXPECT_TRUE(nearFloat16(server->position.y, sent.y)) << "frame " << i << ": " << server->position.y << " " << sent.y;
      ++followed;
    }
    if (bClientNetTick) sent = client->localPosition;
    if (h.serverRoot()->getContextOverlay()) {
      ++pausedFrames;
      EXPECT_NE(dynamic_cast<PauseOverlay*>(h.serverRoot()->getContextOverlay()), nullptr);
    }
    if (h.clientRoot(0)->getContextOverlay()) ++clientPausedFrames;
    if (gc->state != states.back()) {
      states.push_back(gc->state);
      // In the second wave's play the one record runs out of lives.
      if (gc->state == GameWorld::GAMESTATE_WAVE_PLAY && ++playEntries == 2 && !bLivesTaken) {
        h.asServer([&] { server->setLives(0); });
        bLivesTaken = true;
      }
    }
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_GT(followed, 100);
  // The keys moved the ship right and up.
  EXPECT_GT(client->localPosition.x, start.x + 100.0f);
  EXPECT_GT(client->localPosition.y, start.y + 50.0f);
  // The pause held the game for about a second, on both sides.
  EXPECT_GT(pausedFrames, 30);
  EXPECT_GT(clientPausedFrames, 30);
  EXPECT_EQ(h.clientRoot(0)->getContextOverlay(), nullptr);
  // Waves ended (7 -> 8) and the game ended.
  const auto wave = std::find(states.begin(), states.end(), GameWorld::GAMESTATE_WAVE_PLAY);
  ASSERT_NE(wave, states.end());
  ASSERT_NE(wave + 1, states.end());
  EXPECT_EQ(*(wave + 1), GameWorld::GAMESTATE_WAVE_DONE);
  ASSERT_TRUE(bLivesTaken);
  EXPECT_NE(std::find(states.begin(), states.end(), GameWorld::GAMESTATE_GAME_OVER), states.end());
  EXPECT_EQ(h.clientRoot(0)->getGameWorld()->state, gc->state);
}

}  // namespace GameTickLockstepTest
