// Waves 13, 113, 3, 8, 10, 116, 45 (its four stages), 46, 61, 62, 65, 92,
// the cages 6 and 85, the black holes 7 and 98, the bow knots 15, 91 and 82
// and the four turrets of 117,
// and the coded waves 18, 26, 41, 43, 90, 95, 16, 17, 20 and 21, the flowers
// (86), the concentric triangles (115), the figure eight (25), the quadrants
// (80), the invaders (97), the egg highway (112), the rings (68 and 118), the
// arches (63), the sphere ships (81) and the fence stages (83), over the network,
// flown by the scripted pilot to their end: the worlds agree after every net
// tick through the build, the play (knock-backs, broken eggs, bolts, bombs'
// blasts, beams, the key coronas that the gate gives in the server's tick) and
// the wave's end. After the pilot's fight of 30 s
// the server shoots down what is left (in wave 113 the pilot stalls under
// the barriers), round by round.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/Bomb.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/Corona.h"
#include "enemies/Enemy.h"
#include "enemies/UfoSaucerWreck.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WavePilot.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"

namespace LaterWavesLockstepTest {

namespace {

// How long the pilot fights before the server shoots down what is left.
constexpr double kPilotSeconds = 30.0;

// What a flight to the wave's end saw.
struct Flight {
  bool bPilotEndedIt = false;
  int coronas = 0;
};

// The wave flown in lock step by the pilot for kPilotSeconds, then shot down
// by the server round by round, to its end (GameState 8 on both sides).
Flight flyToTheEnd(int32_t wave) {
  Flight flight;
  const double step = 0.05;
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = step});
  // A turret turns toward the ship where each machine shows it; its shots
  // are the server's.
  h.comparer.ignoredOfClass[ChaingunTurret::staticClass()] = {"rotation.z", "(state bytes)"};
  h.profile().startChapter = 1;
  // A bomb's tilt is each machine's own look.
  h.comparer.ignoredOfClass[Bomb::staticClass()] = {"rotation.z", "(state bytes)"};
  // A wreck's own skin is its light frame, drawn only where the game is shown.
  h.comparer.ignoredOfClass[UfoSaucerWreck::staticClass()] = {"pSkin"};
  h.start();
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] {
    // The pilot flies into shots at times: it keeps flying.
    for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
      it.get<PlayerInfo>()->setLives(99);
    h.serverRoot()->getGameController()->setWave(wave);
  });
  // The key gate's first win gives a corona instead of only scheduling the
  // next: one comes early in the play.
  server->nextCoronaTime = -1.0;
  const auto done = [&] {
    flight.coronas = std::max(flight.coronas, WaveBuild::liveIn<Corona>(server->enemyLayerBack));
    // The end moves the number on to the next wave.
    return server->wave == wave + 1 && server->state == GameWorld::GAMESTATE_WAVE_DONE &&
           client->state == GameWorld::GAMESTATE_WAVE_DONE;
  };
  WavePilot pilot(h);
  bool bDone = pilot.flyUntil(done, int(kPilotSeconds / step));
  EXPECT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  flight.bPilotEndedIt = bDone;
  // Round by round, as a broken egg lets its Morblet go and a generator its
  // next member, and a staged wave brings its next stage.
  for (int round = 0; round < 60 && !bDone && !h.firstDifference; ++round) {
    h.asServer([&] {
      for (Enemy* e : WavePilot::enemiesInPlay(*server))
        if (e->bCountsForWave) e->onKilled(nullptr);
    });
    bDone = pilot.flyUntil(done, int(1 / step));
  }
  EXPECT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  EXPECT_TRUE(bDone) << "state " << server->state << ", left " << WavePilot::enemiesInPlay(*server).size();
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
  return flight;
}

class LaterWavesLockstep : public ::testing::TestWithParam<int32_t> {};

TEST_P(LaterWavesLockstep, TheWaveRunsToItsEndAndTheWorldsAgreeThroughout) {
  const Flight flight = flyToTheEnd(GetParam());
  EXPECT_FALSE(flight.bPilotEndedIt) << "the pilot alone ended it";
  EXPECT_GE(flight.coronas, 1) << "a key corona came in the play";
}

// The coded formation waves, each to its end with zero differences.
class CodedWavesLockstep : public ::testing::TestWithParam<int32_t> {};

TEST_P(CodedWavesLockstep, TheWaveRunsToItsEndAndTheWorldsAgreeThroughout) { flyToTheEnd(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Waves, LaterWavesLockstep, ::testing::Values(13, 113, 3, 8, 10, 116, 45, 46, 61, 62, 65, 92, 6, 7, 15, 82, 85, 91,
                                                                   98, 117),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return "Wave" + std::to_string(info.param);
                         });
INSTANTIATE_TEST_SUITE_P(Waves, CodedWavesLockstep, ::testing::Values(18, 26, 41, 43, 90, 95, 86, 115, 16, 17, 20, 21, 25, 80, 97, 112, 63, 68, 81, 83, 118),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return "Wave" + std::to_string(info.param);
                         });

}  // namespace

}  // namespace LaterWavesLockstepTest
