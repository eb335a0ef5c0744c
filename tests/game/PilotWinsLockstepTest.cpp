// Waves 3, 8, 10, 116, 45 (all four stages), 46, 61, 62, 65, 92, 6, 7, 15,
// 82, 91, 98, 117, 86, 87, 110, 115, 42, 67, 16, 17, 20, 21, 11, 23, 48, 12,
// 96, 40, 47, 27, 111 and 22 in a
// solo game, won by the scripted pilot's own aimed fire, nothing shot for
// it: the worlds agree after every net tick from the build to the wave's
// end. Against the chaingun turrets of waves 46, 62 and 117 the pilot's first
// weapon is powered up, as a player's is by then from the gifts of the
// chapters before, and the pilot aims at the turrets, not at the barriers
// around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "enemies/ChaingunTurret.h"
#include "enemies/Football.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "waves/Wave4CardinalDirections.h"

namespace PilotWinsLockstepTest {

namespace {

// The longest flight allowed, in seconds of play.
constexpr double kMostSeconds = 600.0;
// The first weapon and the power level it has against turrets.
constexpr int32_t kFirstWeapon = 10;
constexpr int32_t kTurretWavePower = 30;
// The waves of chaingun turrets behind barriers.
bool isTurretWave(int32_t wave) { return wave == 46 || wave == 62 || wave == 117; }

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
  // A turret turns toward the ship where each machine shows it; its shots
  // are the server's.
  h.comparer.ignoredOfClass[ChaingunTurret::staticClass()] = {"rotation.z", "(state bytes)"};
  // A kicked ball's spin is the clients' alone.
  h.comparer.ignoredOfClass[Football::staticClass()] = {"rotation.z", "(state bytes)"};
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] {
    // The pilot flies into shots at times: it keeps flying.
    for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step()) {
      it.get<PlayerInfo>()->setLives(99);
      PlayerShip* ship = it.get<PlayerInfo>()->getShip();
      if (ship && isTurretWave(wave)) ship->setWeapon(kFirstWeapon, kTurretWavePower);
    }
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
  pilot.bAimAtCounting = isTurretWave(wave);
  const bool bDone = pilot.flyUntil(done, int(kMostSeconds / step));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "state " << server->state << ", left " << WavePilot::enemiesInPlay(*server).size();
  if (wave == 45) {
    EXPECT_EQ(lastState, 5) << "every stage was played";
  }
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
  std::printf("wave %d won in %.1f s\n", wave, double(h.frames) * step);
}

INSTANTIATE_TEST_SUITE_P(Waves, PilotWinsLockstep, ::testing::Values(3, 8, 10, 116, 45, 46, 61, 62, 65, 92, 6, 7, 15, 82, 91, 98, 117, 86, 87, 110, 115, 42, 67, 16, 17, 20, 21, 11, 23, 48, 12, 96, 40, 47, 27, 111, 22),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return "Wave" + std::to_string(info.param);
                         });

}  // namespace

}  // namespace PilotWinsLockstepTest
