// Wave 10, the two turning squares: the census (alike on both sides,
// nothing sent, each enemy's construct draws and then one draw of its start
// across 2.2 W), the cells' classes, the empty corners of the cross, the
// squares' places and turns, and the anchors that trade places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/FormationGrid.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/RPCCall.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "waves/Wave2SquareSwap.h"
#include "world/GameController.h"

namespace Wave2SquareSwapTest {

namespace {

// A value as the calls carry it: a 16-bit float.
float sent(float v) { return Wire::float16Value(v); }

TEST(Wave2SquareSwap, TheBuildIsAlikeOnBothSidesWithOneStartDrawPerEnemy) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 10);
  WaveBuild::expectBuildCounts(census, {{"register FormationGrid ", 2},
                                        {"register NavPoint ", 2 * 4 + 90 + 2},
                                        {"register Morblet ", 22},
                                        {"register MorblingEnemy ", 58},
                                        {"register Barrier5_1 ", 8},
                                        {"register UfoSaucerZapper ", 2},
                                        {"register NavGlueToGrid ", 90 + 80},
                                        {"draw getF 880 ", 90},
                                        {"draw ", 90 + 2 * 22}});
  // Per enemy: its construct's draws, then its start's.
  std::string order;
  for (const std::string& line : census.server.from("call RPC_Wave_createWave")) {
    if (line.rfind("register Morblet ", 0) == 0) order += 'M';
    if (line.rfind("register MorblingEnemy ", 0) == 0) order += 'm';
    if (line.rfind("draw getI 200", 0) == 0) order += 'i';
    if (line.rfind("draw getF 1 ", 0) == 0) order += 'f';
    if (line.rfind("draw getF 880 ", 0) == 0) order += 'x';
  }
  EXPECT_EQ(order.substr(0, 10), "MifxmxMifx");
}

TEST(Wave2SquareSwap, TheSquaresTurnOppositeAndTheOuterCellsTradePlaces) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, 10, [&](GameController& gc) {
    const auto squares = WaveBuild::childrenOf<FormationGrid>(gc.enemyLayer);
    ASSERT_EQ(squares.size(), 2u);
    const float xs[2] = {-266.4f, 266.4f};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      Navigator* nav = squares[size_t(i)]->navigator;
      auto* start = dynamic_cast<NavPoint*>(nav->previousCommand);
      ASSERT_NE(start, nullptr);
      EXPECT_EQ(start->position.x, sent(xs[i]));
      EXPECT_EQ(start->position.y, 120.0f);
      const auto turns = WaveBuild::childrenOf<NavPoint>(nav);
      ASSERT_EQ(turns.size(), 4u);
      EXPECT_EQ(turns[3]->heading, sent((i == 0 ? 3.0f : -3.0f) * 1.5707964f));
      EXPECT_EQ(turns[3]->duration, 4.0);
    }
    // Per square 45 enemies: 11 Morblets, 29 morblings, the cross and its zapper.
    const auto enemies = WaveBuild::childrenOf<Enemy>(gc.enemyLayer);
    ASSERT_EQ(enemies.size(), 2u + 90u);
    int counts[4] = {};
    for (size_t k = 2; k < 2 + 45; ++k) {
      const std::string cls = WaveBuild::classNameOf(*enemies[k]);
      ++counts[cls == "Morblet" ? 0 : cls == "MorblingEnemy" ? 1 : cls == "Barrier5_1" ? 2 : 3];
      EXPECT_TRUE(enemies[k]->bCountsForWave || cls == "Barrier5_1") << cls;
    }
    EXPECT_EQ(counts[0], 11);
    EXPECT_EQ(counts[1], 29);
    EXPECT_EQ(counts[2], 4);
    EXPECT_EQ(counts[3], 1);
    // Cell (0, 1), the second enemy of square 0: odd, so it trades with (1, 0)
    // of its own square; (0, 0) with (0, 0) of the other; the zapper at
    // (3, 3), the 23rd, holds one anchor.
    const auto anchorsOf = [&](size_t k) { return WaveBuild::childrenOf<NavGlueToGrid>(enemies[k]->navigator); };
    const auto odd = anchorsOf(3);
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[1]->grid.get(), squares[0]);
    EXPECT_EQ(odd[1]->knotX, 1);
    EXPECT_EQ(odd[1]->knotY, 0);
    const auto even = anchorsOf(2);
    ASSERT_EQ(even.size(), 2u);
    EXPECT_EQ(even[1]->grid.get(), squares[1]);
    EXPECT_EQ(WaveBuild::classNameOf(*enemies[2 + 22]), "UfoSaucerZapper");
    EXPECT_EQ(anchorsOf(2 + 22).size(), 1u);
    for (size_t k = 2; k < enemies.size(); ++k) {
      auto* start = dynamic_cast<NavPoint*>(enemies[k]->navigator->previousCommand);
      ASSERT_NE(start, nullptr);
      EXPECT_NEAR(start->position.y, 276.0f, 0.01f);
      EXPECT_GE(start->position.x, -440.0f);
      EXPECT_LT(start->position.x, 440.0f);
    }
  });
  EXPECT_TRUE(Wave2SquareSwap::isEmptyCell(2, 4));
  EXPECT_FALSE(Wave2SquareSwap::isEmptyCell(3, 2));
}

}  // namespace

}  // namespace Wave2SquareSwapTest
