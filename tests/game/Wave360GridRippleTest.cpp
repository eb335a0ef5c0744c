// The pulsating grid, waves 18 and 95: the builds' censuses (alike on both
// sides, nothing sent, draws only in the Morblets' construct), the knots
// left free and the creatures each manned knot holds in turn, the next
// creature entering only when the one on its knot is gone, the server's
// background turn that the clients follow, and wave 18 won by the pilot's
// aimed fire.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "enemies/Bomb.h"
#include "gfx/Quad.h"
#include "ingame/WarningStrip.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/SoloWaveGame.h"
#include "waves/Wave360GridRipple.h"
#include "world/GameController.h"

namespace Wave360GridRippleTest {

namespace {

using Knot = std::pair<int32_t, int32_t>;

// Each manned knot's waiting creatures, in their generator's order, by the
// knot their glue names.
std::map<Knot, std::vector<Enemy*>> reservesByKnot(GameController& gc) {
  std::map<Knot, std::vector<Enemy*>> knots;
  for (EnemyGeneratorN* g : WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer)) {
    for (Enemy* e : WaveBuild::childrenOf<Enemy>(g->reserveContainer.get())) {
      const auto glue = WaveBuild::childrenOf<NavGlueToGrid>(e->navigator);
      EXPECT_EQ(glue.size(), 1u);
      if (!glue.empty()) knots[{glue[0]->knotX, glue[0]->knotY}].push_back(e);
    }
  }
  return knots;
}

// Where a waiting creature will enter: its navigator's start point.
V3 startOf(Enemy* e) {
  auto* start = dynamic_cast<NavPoint*>(e->navigator->previousCommand);
  EXPECT_NE(start, nullptr);
  return start ? start->position : V3(1e9f, 1e9f, 0.0f);
}

TEST(Wave360GridRipple, BothBuildsAreAlikeOnBothSidesAndDrawOnlyForTheMorblets) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 18), {{"register FormationGrid ", 1},
                                                          {"register EnemyGeneratorN ", 68},
                                                          {"register MorblingEnemy ", 64},
                                                          {"register Morblet ", 64},
                                                          {"register Bomb ", 8},
                                                          {"call RPC_Enemy_setOptional", 8},
                                                          {"register NavGlueToGrid ", 136},
                                                          {"draw ", 128}});
  const WaveCensus::Result later = WaveCensus::build(h, 95);
  EXPECT_EQ(later.server.count("state 6 W 500 H 300"), 1);
  WaveBuild::expectBuildCounts(later, {{"register EnemyGeneratorN ", 114},
                                       {"register MorblingEnemy ", 0},
                                       {"register Morblet ", 330},
                                       {"register Bomb ", 12},
                                       {"draw ", 660}});
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

TEST(Wave360GridRipple, TheCentreStaysFreeAndEachKnotHoldsItsCreaturesInTurn) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, 18, [&](GameController& gc) {
    const auto knots = reservesByKnot(gc);
    EXPECT_EQ(knots.size(), 68u);
    for (int32_t x = 0; x < 11; ++x) {
      for (int32_t y = 0; y < 7; ++y) {
        SCOPED_TRACE(testing::Message() << "knot " << x << ", " << y);
        const auto it = knots.find({x, y});
        const bool bCentre = x >= 4 && x <= 6 && y >= 2 && y <= 4;
        ASSERT_EQ(it == knots.end(), bCentre);
        if (bCentre) continue;
        ASSERT_EQ(it->second.size(), 2u);
        const bool bCorner = (x == 0 || x == 10) && (y == 0 || y == 6);
        if (bCorner) {
          EXPECT_NE(dynamic_cast<Bomb*>(it->second[0]), nullptr);
          EXPECT_NE(dynamic_cast<Bomb*>(it->second[1]), nullptr);
        } else {
          EXPECT_NE(dynamic_cast<MorblingEnemy*>(it->second[0]), nullptr);
          EXPECT_NE(dynamic_cast<Morblet*>(it->second[1]), nullptr);
        }
        // Both enter at one point beyond the screen's edge (W + 50, H + 50).
        const V3 entry = startOf(it->second[0]);
        EXPECT_EQ(startOf(it->second[1]), entry);
        EXPECT_TRUE(std::fabs(entry.x) == 450.0f || std::fabs(entry.y) == 290.0f) << entry.x << ", " << entry.y;
      }
    }
    // The knot right of the centre enters from straight above it.
    const V3 above = startOf(knots.at({10, 3})[0]);
    EXPECT_NEAR(above.x, 0.0f, 1e-4f);
    EXPECT_EQ(above.y, 290.0f);
  });
  WaveBuild::onServer(h, 95, [&](GameController& gc) {
    const auto knots = reservesByKnot(gc);
    EXPECT_EQ(knots.size(), 15u * 9u - 21u);
    FormationGrid* grid = WaveBuild::childrenOf<FormationGrid>(gc.enemyLayer)[0];
    // Two across and one off the centre lies inside the free ring by the
    // ripple; two and two outside it.
    V3 near, far;
    grid->getKnotPosition(&near, 9, 5, nullptr, true);
    grid->getKnotPosition(&far, 9, 6, nullptr, true);
    EXPECT_NEAR(std::hypot(near.x, near.y), 143.1, 0.1);
    EXPECT_NEAR(std::hypot(far.x, far.y), 165.1, 0.1);
    EXPECT_EQ(knots.count({9, 5}), 0u);
    EXPECT_EQ(knots.count({9, 3}), 0u);
    ASSERT_EQ(knots.count({9, 6}), 1u);
    ASSERT_EQ(knots.at({9, 6}).size(), 3u);
    for (Enemy* e : knots.at({9, 6})) EXPECT_NE(dynamic_cast<Morblet*>(e), nullptr);
    EXPECT_EQ(knots.at({0, 0}).size(), 3u);
    for (Enemy* e : knots.at({0, 0})) EXPECT_NE(dynamic_cast<Bomb*>(e), nullptr);
  });
}

TEST(Wave360GridRipple, AKnotsMorbletFliesInOnlyWhenItsMorblingIsGone) {
  const double step = 1.0 / 60;
  SoloWaveGame game(18, step);
  GameSessionHarness& h = game.h;
  ASSERT_TRUE(game.toPlay()) << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(int(3 / step))) << h.firstDifference.describe();
  // Every manned knot's first creature is in play and on its knot.
  EXPECT_EQ(WaveBuild::liveIn<MorblingEnemy>(game.server->enemyLayer), 64);
  EXPECT_EQ(WaveBuild::liveIn<Morblet>(game.server->enemyLayer), 0);
  FormationGrid* grid = WaveBuild::childrenOf<FormationGrid>(game.server->enemyLayer)[0];
  EnemyGeneratorN* generator = nullptr;
  MorblingEnemy* first = nullptr;
  for (EnemyGeneratorN* g : WaveBuild::childrenOf<EnemyGeneratorN>(game.server->enemyLayer))
    if (auto found = WaveBuild::childrenOf<MorblingEnemy>(g); !found.empty()) {
      generator = g;
      first = found[0];
      break;
    }
  ASSERT_NE(first, nullptr);
  const NavGlueToGrid* glue = WaveBuild::childrenOf<NavGlueToGrid>(first->navigator)[0];
  V3 knot;
  grid->getKnotPosition(&knot, glue->knotX, glue->knotY, nullptr, false);
  EXPECT_NEAR(first->position.x, knot.x, 0.5);
  EXPECT_NEAR(first->position.y, knot.y, 0.5);
  ASSERT_FALSE(h.runFrames(int(2 / step))) << h.firstDifference.describe();
  EXPECT_TRUE(WaveBuild::childrenOf<Morblet>(generator).empty()) << "the Morblet waits while the morbling lives";
  const int32_t x = glue->knotX, y = glue->knotY;
  h.asServer([&] { first->onKilled(nullptr); });
  Morblet* next = nullptr;
  ASSERT_TRUE(h.runUntil(
      [&] {
        const auto in = WaveBuild::childrenOf<Morblet>(generator);
        next = in.empty() ? nullptr : in[0];
        return next != nullptr;
      },
      30))
      << h.firstDifference.describe();
  // It flies in from beyond the edge onto the same knot within 2 s (the
  // knot swinging by up to 40 units a second).
  EXPECT_GT(std::max(std::fabs(next->navigator->position.x) - 400.0f, std::fabs(next->navigator->position.y) - 240.0f),
            0.0f);
  ASSERT_FALSE(h.runFrames(int(2.2 / step))) << h.firstDifference.describe();
  grid->getKnotPosition(&knot, x, y, nullptr, false);
  EXPECT_NEAR(next->position.x, knot.x, 5.0);
  EXPECT_NEAR(next->position.y, knot.y, 5.0);
}

// The safe ring's radius is an eighth of the logical screen's height, 60 in
// both variants, whatever the window; only the clients show it.
TEST(Wave360GridRipple, BothVariantsRingTheirFreeCentreAtRadius60OnTheClientsOnly) {
  for (int32_t wave : {18, 95}) {
    SCOPED_TRACE(wave);
    SoloWaveGame game(wave, 1.0 / 60);
    GameSessionHarness& h = game.h;
    std::unique_ptr<WarningStrip> expected(WarningStrip::makeSafeZone(V3(), 60.0f));
    const auto* ring = dynamic_cast<Quad*>(expected->pSkin);
    ASSERT_NE(ring, nullptr);
    std::vector<WarningStrip*> strips;
    ASSERT_TRUE(h.runUntil(
        [&] {
          strips = WaveBuild::childrenOf<WarningStrip>(game.client->underlayLayer);
          return !strips.empty();
        },
        10 * 60))
        << h.firstDifference.describe();
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0]->position, V3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(strips[0]->color & 0xFFFFFFu, WarningStrip::SAFE_ZONE_COLOUR & 0xFFFFFFu);
    const auto* shown = dynamic_cast<Quad*>(strips[0]->pSkin);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, ring->width);
    EXPECT_TRUE(WaveBuild::childrenOf<WarningStrip>(game.server->underlayLayer).empty());
  }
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

TEST(Wave360GridRipple, TheServerTurnsTheBackgroundAFullCircleEverySixteenSecondsAndTheClientsFollow) {
  SoloWaveGame game(18, 1.0 / 60);
  GameSessionHarness& h = game.h;
  ASSERT_TRUE(game.toPlay()) << h.firstDifference.describe();
  auto* wave = dynamic_cast<Wave360GridRipple*>(game.server->getCurrentWave());
  ASSERT_NE(wave, nullptr);
  // Off the play's own ticks: from a fresh start, half a second at a time.
  wave->runningTime = wave->backgroundTimer = 0.0;
  WaveCensus::Trace trace;
  WaveCensus::record(h, h.serverRole(), [&] {
    for (int i = 0; i < 32; ++i) wave->tick(0.0, 0.5);
  }, trace);
  std::vector<float> directions;
  for (const std::string& line : trace.lines)
    if (line.rfind("call RPC_GameController_setBackgroundDirection ", 0) == 0) {
      EXPECT_EQ(line.substr(line.size() - 4), "0040") << "eased in at rate 2";
      directions.push_back(directionOf(line));
    }
  ASSERT_EQ(directions.size(), 32u);
  EXPECT_EQ(directions[0], 1.7671459f);
  EXPECT_EQ(directions[31], float(1.5707963705062866 + 16.0 * 6.2831854820251465 * 0.0625));
  for (size_t i = 1; i < directions.size(); ++i) EXPECT_GT(directions[i], directions[i - 1]) << "never wrapped";
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_EQ(game.client->backgroundDirection.to, game.server->backgroundDirection.to);

  auto* copy = dynamic_cast<Wave360GridRipple*>(game.client->getCurrentWave());
  ASSERT_NE(copy, nullptr);
  WaveCensus::Trace clientTrace;
  WaveCensus::record(h, h.clientRole(0), [&] {
    for (int i = 0; i < 4; ++i) copy->tick(0.0, 0.5);
  }, clientTrace);
  EXPECT_EQ(clientTrace.count("call RPC_GameController_setBackgroundDirection"), 0);
  EXPECT_EQ(clientTrace.count("sent "), 0);
  EXPECT_EQ(copy->runningTime, 0.0);
}

TEST(Wave360GridRipple, ThePilotsAimedFireWinsWave18) {
  SoloWaveGame game(18, 0.05, false);
  ASSERT_TRUE(game.pilotWins(8 * 60)) << game.left();
  EXPECT_GE(game.server->waveStats.enemiesKilled, 128) << "every creature shot";
}

}  // namespace

}  // namespace Wave360GridRippleTest
