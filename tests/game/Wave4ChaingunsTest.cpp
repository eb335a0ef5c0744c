// Wave 117, four turrets inside a frame of barriers: the census (alike on
// both sides, nothing sent, nothing drawn), the safe ring of radius 168 on
// the client alone, the turrets' glide to the corners and the barriers'
// fan-out, and the server's background turn from corner to corner every
// 3 s, which a client's tick never makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "enemies/Barrier5.h"
#include "enemies/ChaingunTurret.h"
#include "gfx/Quad.h"
#include "ingame/WarningStrip.h"
#include "nav/Navigator.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/SoloWaveGame.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "waves/Wave4Chainguns.h"
#include "world/GameController.h"

namespace Wave4ChaingunsTest {

namespace {

TEST(Wave4Chainguns, TheBuildIsAlikeOnBothSidesAndDrawsNothing) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 117), {{"register ChaingunTurret ", 4},
                                                           {"register Barrier5_0 ", 4},
                                                           {"register Barrier5_1 ", 8},
                                                           {"register Barrier5_2 ", 8},
                                                           {"call RPC_Enemy_setOptional", 20},
                                                           {"register NavGotoPoint |register NavGotoBezier ", 24},
                                                           {"call RPC_Navigator_startCommand", 24},
                                                           {"draw ", 0}});
}

class Wave4ChaingunsPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    h.comparer.ignoredOfClass[ChaingunTurret::staticClass()] = {"rotation.z", "(state bytes)"};
    ASSERT_TRUE(game.toPlay()) << h.firstDifference.describe();
  }
  SoloWaveGame game{117, 0.05};
  GameSessionHarness& h = game.h;
};

// The ring's radius comes from the logical screen, 0.35 of its 480 lines,
// whatever the window; only the clients show it, from the set-up on.
TEST(Wave4Chainguns, TheSafeRingOfRadius168StandsOnTheClientOnly) {
  SoloWaveGame game(117, 0.05);
  GameSessionHarness& h = game.h;
  EXPECT_EQ(Wave4Chainguns::safeZoneRadius(), 168.0f);
  std::unique_ptr<WarningStrip> expected(WarningStrip::makeSafeZone(V3(), 168.0f));
  const auto* ring = dynamic_cast<Quad*>(expected->pSkin);
  ASSERT_NE(ring, nullptr);
  std::vector<WarningStrip*> strips;
  ASSERT_TRUE(h.runUntil(
      [&] {
        strips = WaveBuild::childrenOf<WarningStrip>(game.client->underlayLayer);
        return !strips.empty();
      },
      10 * 20))
      << h.firstDifference.describe();
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0]->position, V3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(strips[0]->color & 0xFFFFFFu, WarningStrip::SAFE_ZONE_COLOUR & 0xFFFFFFu);
  const auto* shown = dynamic_cast<Quad*>(strips[0]->pSkin);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, ring->width);
  EXPECT_TRUE(WaveBuild::childrenOf<WarningStrip>(game.server->underlayLayer).empty());
}

// The turrets glide from 1.5 times their corner to 0.75 W and 0.75 H in 4 s;
// the barriers fan out onto the frame at 0.9 W and 0.9 H in 8 s.
TEST_F(Wave4ChaingunsPlay, TheTurretsReachTheCornersAndTheBarriersCloseTheFrame) {
  std::vector<ChaingunTurret*> turrets;
  ASSERT_TRUE(h.runUntil(
      [&] {
        turrets = WaveBuild::childrenOf<ChaingunTurret>(game.server->enemyLayer);
        return turrets.size() == 4;
      },
      10 * 20))
      << h.firstDifference.describe();
  // Out from 1.5 times its corner, 450 by 270.
  EXPECT_GT(std::fabs(turrets[0]->navigator->position.x), 400.0f);
  EXPECT_GT(std::fabs(turrets[0]->navigator->position.y), 240.0f);
  ASSERT_FALSE(h.runFrames(int(8.2 / 0.05))) << h.firstDifference.describe();
  const float corners[4][2] = {{-300, -180}, {300, -180}, {-300, 180}, {300, 180}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(turrets[i]->position.x, corners[i][0], 0.01f) << i;
    EXPECT_NEAR(turrets[i]->position.y, corners[i][1], 0.01f) << i;
  }
  const auto barriers = WaveBuild::childrenOf<Barrier5>(game.server->enemyLayer);
  ASSERT_EQ(barriers.size(), 20u);
  // The bottom row, the top row, the left column, the right column.
  const float rowX[6] = {-220, -132, -44, 44, 132, 220};
  const float columnY[4] = {-132, -44, 44, 132};
  for (size_t b = 0; b < 6; ++b) {
    EXPECT_NEAR(barriers[b]->position.x, rowX[b], 0.01f);
    EXPECT_NEAR(barriers[b]->position.y, -216.0f, 0.01f);
    EXPECT_NEAR(barriers[6 + b]->position.y, 216.0f, 0.01f);
  }
  for (size_t c = 0; c < 4; ++c) {
    EXPECT_NEAR(barriers[12 + c]->position.x, -360.0f, 0.01f);
    EXPECT_NEAR(barriers[12 + c]->position.y, columnY[c], 0.01f);
    EXPECT_NEAR(barriers[16 + c]->position.x, 360.0f, 0.01f);
  }
  for (Barrier5* b : barriers) EXPECT_FALSE(b->bCountsForWave);
}

// The direction of a setBackgroundDirection call: its float after the
// target's reference, before the 16-bit rate.
float directionOf(const std::string& line) {
  const std::string args = line.substr(line.rfind(' ') + 1);
  const std::string bytes = args.substr(args.size() - 12, 8);
  uint8_t raw[4];
  for (int i = 0; i < 4; ++i) raw[i] = uint8_t(std::stoi(bytes.substr(size_t(2 * i), 2), nullptr, 16));
  float f;
  std::memcpy(&f, raw, 4);
  return f;
}

TEST_F(Wave4ChaingunsPlay, TheServerTurnsTheBackgroundToTheNextCornerEveryThreeSeconds) {
  auto* wave = dynamic_cast<Wave4Chainguns*>(game.server->getCurrentWave());
  ASSERT_NE(wave, nullptr);
  // From a fresh start, a quarter of a second at a time, for 15 s.
  wave->backgroundTimer = 0.0;
  wave->backgroundIndex = -1;
  std::vector<int32_t> indices;
  std::vector<double> times;
  std::vector<float> directions;
  for (int i = 1; i <= 60; ++i) {
    WaveCensus::Trace trace;
    WaveCensus::record(h, h.serverRole(), [&] { wave->tick(0.0, 0.25); }, trace);
    for (const std::string& line : trace.lines)
      if (line.rfind("call RPC_GameController_setBackgroundDirection ", 0) == 0) {
        EXPECT_EQ(line.substr(line.size() - 4), "0040") << "eased in at rate 2";
        directions.push_back(directionOf(line));
        indices.push_back(wave->backgroundIndex);
        times.push_back(0.25 * i);
      }
  }
  EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 3, 0}));
  EXPECT_EQ(times, (std::vector<double>{3, 6, 9, 12, 15}));
  const float w = 400.0f, hh = 240.0f;
  EXPECT_EQ(directions, (std::vector<float>{std::atan2(hh, w), std::atan2(hh, -w), std::atan2(-hh, -w),
                                            std::atan2(-hh, w), std::atan2(hh, w)}));
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_EQ(game.client->backgroundDirection.to, game.server->backgroundDirection.to);

  auto* copy = dynamic_cast<Wave4Chainguns*>(game.client->getCurrentWave());
  ASSERT_NE(copy, nullptr);
  WaveCensus::Trace clientTrace;
  WaveCensus::record(h, h.clientRole(0), [&] {
    for (int i = 0; i < 16; ++i) copy->tick(0.0, 0.25);
  }, clientTrace);
  EXPECT_EQ(clientTrace.count("call RPC_GameController_setBackgroundDirection"), 0);
  EXPECT_EQ(clientTrace.count("sent "), 0);
  EXPECT_EQ(copy->backgroundIndex, -1);
}

}  // namespace

}  // namespace Wave4ChaingunsTest
