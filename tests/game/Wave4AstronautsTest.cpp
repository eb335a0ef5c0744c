// The astronauts' quartet, wave 41: the build's census (alike on both
// sides, nothing sent, one draw in each astronaut's construct), the
// morblings' dives to their lanes, a morbling that leaves at its lane's end
// coming back at its start, and the wave won by the pilot's aimed fire.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/EnemyGenerator.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavGotoBezier.h"
#include "support/game/SoloWaveGame.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"

namespace Wave4AstronautsTest {

namespace {

TEST(Wave4Astronauts, TheBuildIsAlikeOnBothSidesAndDrawsOnlyForTheAstronauts) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 41), {{"register AnimatedPath ", 3},
                                                          {"register Astronaut5 ", 4},
                                                          {"register EnemyGenerator ", 2},
                                                          {"register MorblingEnemy ", 16},
                                                          {"register NavGotoBezier ", 20},
                                                          {"register NavFollowPath ", 20},
                                                          {"call RPC_AnimatedPath_closeLoop", 1},
                                                          {"call RPC_AnimatedPath_setLooping", 2},
                                                          {"draw getF 1 = ", 4},
                                                          {"draw ", 4}});
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

TEST(Wave4Astronauts, TheMorblingsDiveAcrossTheirLanesAndComeBackAtTheStart) {
  const double step = 1.0 / 60;
  SoloWaveGame game(41, step);
  GameSessionHarness& h = game.h;
  ASSERT_TRUE(game.toPlay()) << h.firstDifference.describe();
  std::vector<EnemyGenerator*> sides;
  ASSERT_TRUE(h.runUntil(
      [&] {
        sides = WaveBuild::childrenOf<EnemyGenerator>(game.server->enemyLayer);
        return sides.size() == 2 && WaveBuild::childrenOf<MorblingEnemy>(sides[0]).size() == 8;
      },
      int(3 / step)))
      << h.firstDifference.describe();
  const auto side0 = WaveBuild::childrenOf<MorblingEnemy>(sides[0]);
  // Each dive's end on the lane of side 0 at -0.25 H: from W down to -0.75 W.
  const auto diveEnd = [](MorblingEnemy* m) {
    V3 p;
    WaveBuild::childrenOf<NavGotoBezier>(m->navigator).at(0)->path.getVertex(1, &p, nullptr);
    return p;
  };
  // The dives may be done and their commands gone: read them at once.
  EXPECT_EQ(diveEnd(side0[0]), V3(400.0f, -60.0f, 0.0f));
  EXPECT_EQ(diveEnd(side0[7]), V3(-300.0f, -60.0f, 0.0f));
  // The last of side 0 drifts to the left end of its lane within a few
  // seconds and comes in again beyond the right edge.
  MorblingEnemy* last = side0[7];
  const int32_t uid = last->objectUID;
  float before = last->position.x;
  bool bWrapped = false;
  ASSERT_TRUE(h.runUntil(
      [&] {
        auto* m = h.onServer<MorblingEnemy>(uid);
        if (!m) return false;
        bWrapped = before < -400.0f && m->position.x > 400.0f;
        before = m->position.x;
        return bWrapped;
      },
      int(12 / step)))
      << "x " << before << "; " << h.firstDifference.describe();
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST(Wave4Astronauts, ThePilotsAimedFireWinsTheWave) {
  SoloWaveGame game(41, 0.05, false);
  ASSERT_TRUE(game.pilotWins(5 * 60)) << game.left();
  EXPECT_EQ(game.server->waveStats.enemiesKilled, 20);
}

}  // namespace

}  // namespace Wave4AstronautsTest
