// All of the first wave in lock step, solo and over the network: a scripted
// pilot steers the client's ship under the nearest enemy with the fire key
// held, every enemy of the three formations dies, and the game moves through
// the wave's set-up, build, play and end into the next wave; the worlds agree
// after every net tick.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace WaveFirstLockstepTest {

namespace {

using Harness = GameSessionHarness;

struct Session {
  int32_t gameType;
  double timeStep;
};

class WaveFirstLockstep : public ::testing::TestWithParam<Session> {};

TEST_P(WaveFirstLockstep, ThePilotKillsAllTwentyNineEnemiesAndTheGameGoesOnToTheNextWave) {
  const Session run = GetParam();
  Harness h({.gameType = run.gameType, .clients = 1, .timeStep = run.timeStep});
  h.profile().startChapter = 1;
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  ASSERT_EQ(server->wave, 0);

  // The states that each side went through, in order, and the wave's
  // figures as it ended on the server.
  std::vector<int32_t> serverStates, clientStates;
  int32_t spawned = -1, killed = -1;
  int mostInPlay = 0;
  const auto note = [](std::vector<int32_t>& states, const GameWorld* gc) {
    if (states.empty() || states.back() != gc->state) states.push_back(gc->state);
  };
  WavePilot pilot(h);
  // Ten minutes of game time at most.
  const int maxFrames = int(10 * 60 / run.timeStep);
  const bool bNextWave = pilot.flyUntil(
      [&] {
        note(serverStates, server);
        note(clientStates, client);
        mostInPlay = std::max(mostInPlay, int(WavePilot::enemiesInPlay(*client).size()));
        if (server->state == GameWorld::GAMESTATE_WAVE_DONE && spawned < 0) {
          spawned = server->waveStats.enemiesSpawned;
          killed = server->waveStats.enemiesKilled;
        }
        // Both sides have begun to build the next wave.
        const auto building = [](const GameWorld* gc) {
          return gc->wave == 1 && gc->state >= GameWorld::GAMESTATE_WAVE_CREATE &&
                 gc->state <= GameWorld::GAMESTATE_WAVE_PLAY;
        };
        return building(server) && building(client);
      },
      maxFrames);
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bNextWave) << "in " << h.frames << " frames; server state " << server->state << ", "
                         << WavePilot::enemiesInPlay(*server).size() << " enemies in play";

  const std::vector<int32_t> wanted{GameWorld::GAMESTATE_WAVE_SETUP, GameWorld::GAMESTATE_WAVE_CREATE,
                                    GameWorld::GAMESTATE_WAVE_PLAY, GameWorld::GAMESTATE_WAVE_DONE,
                                    GameWorld::GAMESTATE_WAVE_SETUP};
  for (const auto* states : {&serverStates, &clientStates}) {
    SCOPED_TRACE(states == &serverStates ? "server" : "client");
    auto at = states->begin();
    for (int32_t state : wanted) {
      at = std::find(at, states->end(), state);
      ASSERT_NE(at, states->end()) << "GameState " << state;
    }
  }
  EXPECT_EQ(spawned, 29);
  EXPECT_EQ(killed, 29);
  // The client saw the formations fly in: at times eight or more at once.
  EXPECT_GE(mostInPlay, 8);
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(Harness::SERVER).index);
}

INSTANTIATE_TEST_SUITE_P(SoloAndLan, WaveFirstLockstep,
                         ::testing::Values(Session{0, 1.0 / 60}, Session{2, 0.05}),
                         [](const ::testing::TestParamInfo<Session>& info) {
                           return info.param.gameType == 0 ? std::string("Solo") : std::string("Lan");
                         });

}  // namespace

}  // namespace WaveFirstLockstepTest
