// Waves 8 and 116, the two grids on one loop: both builds' censuses (alike
// on both sides, nothing sent, two draws per Morblet), the cells by row and
// checkerboard, their start beyond the side edges, the grids' five commands,
// and the safe ring by the logical screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "gfx/Quad.h"
#include "ingame/WarningStrip.h"
#include "nav/NavDelay.h"
#include "nav/NavFollowPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace Wave2GridSpinTest {

namespace {

// Both waves are built one after the other in a single harness, and the expected numbers belong to
// one build each: 80 glues for wave 116, not 56 + 80.
TEST(Wave2GridSpin, BothVariantsBuildAlikeOnBothSidesWithTwoDrawsPerMorblet) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result first = WaveCensus::build(h, 8);
  EXPECT_EQ(first.server.count("state 6 W 400 H 240"), 1);
  // The kinds add up to the whole, 14 + 22 + 20 = 56, with one glue per cell. The numbers fit 7
  // columns of 4 rows in each grid: one row of barriers gives 2 * 7 = 14, and a checkerboard over
  // the other 7 by 3 gives 11 morblings and 10 Morblets, twice over. Two draws for each of the 20
  // Morblets make the 40.
  WaveBuild::expectBuildCounts(first, {{"register AnimatedPath ", 1},
                                       {"register EnemyGeneratorN ", 1},
                                       {"register EnemyGroup ", 2},
                                       {"register FormationGrid ", 2},
                                       {"register NavFollowPath ", 2},
                                       {"register NavFollowPathBetween ", 4},
                                       {"register NavDelay ", 4},
                                       {"register Barrier5_0 |register MorblingEnemy |register Morblet ", 56},
                                       {"register Barrier5_0 ", 14},
                                       {"register MorblingEnemy ", 22},
                                       {"register Morblet ", 20},
                                       {"register NavGlueToGrid ", 56},
                                       {"draw ", 40}});
  const WaveCensus::Result second = WaveCensus::build(h, 116);
  EXPECT_EQ(second.server.count("state 6 W 500 H 300"), 1);
  // Again one glue per cell, 16 + 16 + 16 + 32 = 80, and 2 * 32 = 64 draws, so the other three
  // kinds must add none.
  WaveBuild::expectBuildCounts(second, {{"register Barrier5_2 ", 16},
                                        {"register MorblingEnemy ", 16},
                                        {"register UfoSaucerZapper ", 16},
                                        {"register Morblet ", 32},
                                        {"register NavGlueToGrid ", 80},
                                        {"draw ", 64}});
}

// The cells of the build in their order, under the generator's reserve.
std::vector<Enemy*> cellsOf(GameController& gc) {
  // Without exactly one generator the result is empty, which the caller's size check then reports
  // before it indexes anything.
  const auto generators = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer);
  if (generators.size() != 1) return {};
  // Returns from inside the inner loop, so this yields the first group found within an owner
  // group; the grids hang beside that group, under the same owner.
  for (EnemyGroup* owner : WaveBuild::childrenOf<EnemyGroup>(generators[0]->reserveContainer.get()))
    for (EnemyGroup* cells : WaveBuild::childrenOf<EnemyGroup>(owner)) return WaveBuild::childrenOf<Enemy>(cells);
  return {};
}

TEST(Wave2GridSpin, TheCellsStartBeyondTheSidesAndTheGridsTakeTurnsAroundTheLoop) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, 8, [&](GameController& gc) {
    const std::vector<Enemy*> cells = cellsOf(gc);
    ASSERT_EQ(cells.size(), 56u);
    // Grid 0's column 0 from -1.15 H to 1.15 H beyond the left edge, then
    // row by row: a morbling on (0, 0), a Morblet on (0, 1), the barrier last.
    const char* classes[4] = {"MorblingEnemy", "Morblet", "MorblingEnemy", "Barrier5_0"};
    // The first four cells are one column, y being the row, and all four share one start: 40
    // beyond the edge at -400, and -1.15 * 240 = -276.
    for (int y = 0; y < 4; ++y) {
      EXPECT_EQ(WaveBuild::classNameOf(*cells[size_t(y)]), classes[y]) << y;
      auto* start = dynamic_cast<NavPoint*>(cells[size_t(y)]->navigator->previousCommand);
      ASSERT_NE(start, nullptr);
      EXPECT_NEAR(start->position.x, -440.0f, 0.01f);
      EXPECT_NEAR(start->position.y, -276.0f, 0.01f);
    }
    // Grid 1's last column comes from the right, low.
    auto* last = dynamic_cast<NavPoint*>(cells.back()->navigator->previousCommand);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->position.x, 440.0f, 0.01f);
    EXPECT_NEAR(last->position.y, -276.0f, 0.01f);
    EXPECT_EQ(WaveBuild::classNameOf(*cells[4]), "Morblet");  // (1, 0) of the checkerboard
    // The size check above has already shown that the reserve holds an owner group, so this loop
    // cannot pass by running zero times.
    for (EnemyGroup* owner : WaveBuild::childrenOf<EnemyGroup>(WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer)[0]->reserveContainer.get())) {
      const auto grids = WaveBuild::childrenOf<FormationGrid>(owner);
      ASSERT_EQ(grids.size(), 2u);
      for (int m = 0; m < 2; ++m) {
        Navigator* nav = grids[size_t(m)]->navigator;
        EXPECT_EQ(nav->loopMode, 2);
        const auto stay = WaveBuild::childrenOf<NavFollowPath>(nav);
        ASSERT_EQ(stay.size(), 1u);
        // Grid 0 has offset 0 and grid 1 has 0.5, so they stay half a loop apart.
        EXPECT_EQ(stay[0]->offset, 0.5f * float(m));
        EXPECT_EQ(stay[0]->duration, 3.0);
        const auto halves = WaveBuild::childrenOf<NavFollowPathBetween>(nav);
        ASSERT_EQ(halves.size(), 2u);
        EXPECT_EQ(WaveBuild::childrenOf<NavDelay>(nav).size(), 2u);
      }
    }
  });
}

TEST(Wave2GridSpin, TheSafeRingStandsByTheLogicalScreenInBothVariants) {
  for (const int32_t wave : {8, 116}) {
    SCOPED_TRACE(wave);
    GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 0.05});
    h.start();
    GameWorld* client = h.clientRoot(0)->getGameWorld();
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(wave); });
    std::vector<WarningStrip*> strips;
    ASSERT_TRUE(h.runUntil(
        [&] {
          // The condition runs again on each frame, so the list is emptied first; otherwise strips
          // from an earlier pass would be counted twice.
          strips.clear();
          for (ChildIterator it(client->underlayLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
            if (auto* s = dynamic_cast<WarningStrip*>(it.get<QelBase>())) strips.push_back(s);
          return !strips.empty();
        },
        20 * 20))
        << h.firstDifference.describe();
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0]->position, V3());
    // The radius is 0.7 * 240 = 168 for both waves. Wave 116 builds with H 300, which would give
    // 210 if the ring followed the field. The reference strip is owned here and gives the width to
    // compare with, so the test needs no radius-to-width rule of its own.
    std::unique_ptr<WarningStrip> expected(WarningStrip::makeSafeZone(V3(), 168.0f));
    const auto* ring = dynamic_cast<Quad*>(expected->pSkin);
    const auto* shown = dynamic_cast<Quad*>(strips[0]->pSkin);
    ASSERT_TRUE(ring && shown);
    EXPECT_EQ(shown->width, ring->width);
    // The mask drops the top byte, so only the lower 24 bits of the colour have to agree.
    EXPECT_EQ(strips[0]->color & 0xFFFFFFu, expected->color & 0xFFFFFFu);
  }
}

}  // namespace

}  // namespace Wave2GridSpinTest
