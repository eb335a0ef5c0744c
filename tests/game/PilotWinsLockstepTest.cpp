// Waves 3, 8, 10, 116 and 45 (all four stages) in a solo game, won by the
// scripted pilot's own aimed fire, nothing shot for it: the worlds agree
// after every net tick from the build to the wave's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "waves/Wave4CardinalDirections.h"

namespace PilotWinsLockstepTest {

namespace {

// The longest flight allowed, in seconds of play.
constexpr double kMostSeconds = 600.0;

class PilotWinsLockstep : public ::testing::TestWithParam<int32_t> {};

TEST_P(PilotWinsLockstep, ThePilotsFireWinsTheWaveAndTheWorldsAgreeThroughout) {
  const int32_t wave = GetParam();
  // At the display's rate: a bolt's step stays within a morbling's width, so
  // that a bolt meets an enemy that stands still.
  const double step = 1.0 / 60;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step});
  // A zapper's wreck's own skin is its light frame, drawn only where the
  // game is shown.
  h.ignoredProperties.insert("pSkin");
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] {
    // The pilot flies into shots at times: it keeps flying.
    for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
      it.get<PlayerInfo>()->setLives(99);
    h.serverRoot()->getGameController()->setWave(wave);
  });
  int32_t lastState = 0;
  const auto done = [&] {
    if (auto* staged = dynamic_cast<Wave4CardinalDirections*>(server->getCurrentWave()))
      lastState = std::max(lastState, staged->state);
    return server->wave == wave + 1 && server->state == GameWorld::GAMESTATE_WAVE_DONE &&
           client->state == GameWorld::GAMESTATE_WAVE_DONE;
  };
  WavePilot pilot(h);
  const bool bDone = pilot.flyUntil(done, int(kMostSeconds / step));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "state " << server->state << ", left " << WavePilot::enemiesInPlay(*server).size();
  if (wave == 45) {
    EXPECT_EQ(lastState, 5) << "every stage was played";
  }
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
  std::printf("wave %d won in %.1f s\n", wave, double(h.frames) * step);
}

INSTANTIATE_TEST_SUITE_P(Waves, PilotWinsLockstep, ::testing::Values(3, 8, 10, 116, 45),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return "Wave" + std::to_string(info.param);
                         });

}  // namespace

}  // namespace PilotWinsLockstepTest
