// The three-stroke engine, wave 90: the build's census (zoomed, alike on
// both sides, nothing sent, draws only in the Morblets' construct), the
// anchor's fall with the blocks and barriers in its frame, the blocks'
// strokes one after the other, and the wave won by the pilot's aimed fire.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/Barrier5_3.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/FormationGrid.h"
#include "support/game/SoloWaveGame.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"

namespace Wave3DescendingGroupsTest {

namespace {

TEST(Wave3DescendingGroups, TheBuildIsZoomedAlikeOnBothSidesAndDrawsOnlyForTheMorblets) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 90);
  EXPECT_EQ(census.server.count("state 6 W 500 H 300"), 1);
  WaveBuild::expectBuildCounts(census, {{"register EnemyTargetArea ", 1},
                                        {"register FormationGrid ", 3},
                                        {"register MorblingEnemy ", 30},
                                        {"register Morblet ", 30},
                                        {"register Barrier5_3 ", 8},
                                        {"call RPC_Enemy_setOptional", 8},
                                        {"register NavGlueToGrid ", 60},
                                        // The grids' twelve commands and the start points of
                                        // the grids and barriers, all in the anchor's frame.
                                        {"call RPC_NavCommand_setTarget", 12 + 3 + 8},
                                        {"draw ", 60}});
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

TEST(Wave3DescendingGroups, TheFormationFallsWithItsAnchorAndTheBlocksStrokeInTurn) {
  const double step = 1.0 / 60;
  SoloWaveGame game(90, step);
  GameSessionHarness& h = game.h;
  std::vector<FormationGrid*> blocks;
  ASSERT_TRUE(h.runUntil(
      [&] {
        blocks = WaveBuild::childrenOf<FormationGrid>(game.server->enemyLayer);
        return blocks.size() == 3;
      },
      int(20 / step)))
      << h.firstDifference.describe();
  EnemyTargetArea* anchor = WaveBuild::childrenOf<EnemyTargetArea>(game.server->enemyLayer).at(0);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_NEAR(anchor->position.y, 600.0, 8.0) << "far above the top edge";
  ASSERT_FALSE(h.runFrames(int(2.1 / step))) << h.firstDifference.describe();
  EXPECT_EQ(anchor->position.x, 0.0f);
  EXPECT_NEAR(anchor->position.y, 100.0, 0.01);
  const float xs[3] = {-333.0f, 0.0f, 333.0f};
  for (int g = 0; g < 3; ++g) {
    EXPECT_NEAR(blocks[size_t(g)]->position.x, xs[g], 0.01) << g;
    // Block 0 has started its stroke at 1 s; the others still rest.
    if (g == 0) {
      EXPECT_LT(blocks[0]->position.y, 100.0f - 50.0f);
    } else {
      EXPECT_NEAR(blocks[size_t(g)]->position.y, 100.0, 0.01) << g;
    }
  }
  // The barriers stand in the anchor's frame between the blocks.
  for (Barrier5_3* b : WaveBuild::childrenOf<Barrier5_3>(game.server->enemyLayer))
    EXPECT_EQ(std::fabs(b->position.x), 166.0f);
  // At 6 s block 1 is on its way down and block 2 still waits.
  ASSERT_FALSE(h.runFrames(int(4.0 / step))) << h.firstDifference.describe();
  EXPECT_LT(blocks[1]->position.y, 100.0f - 50.0f);
  EXPECT_NEAR(blocks[2]->position.y, 100.0, 0.01);
}

TEST(Wave3DescendingGroups, ThePilotsAimedFireWinsTheWave) {
  SoloWaveGame game(90, 0.05, false);
  ASSERT_TRUE(game.pilotWins(5 * 60)) << game.left();
  EXPECT_EQ(game.server->waveStats.enemiesKilled, 60);
}

}  // namespace

}  // namespace Wave3DescendingGroupsTest
