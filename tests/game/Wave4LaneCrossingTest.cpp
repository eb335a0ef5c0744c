// The four-lane merge, wave 26: the lanes' heights, the build's census
// (alike on both sides, nothing sent, draws only in the Morblets'
// construct), the passes coming one after the other with the lanes
// reversed, the clean sweep paid only when every creature is shot, and the
// wave flown by the pilot's aimed fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/UfoSaucerWreck.h"
#include "object/ChildIterator.h"
#include "support/game/FirstPlayer.h"
#include "support/game/SoloWaveGame.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "waves/Wave4LaneCrossing.h"

namespace Wave4LaneCrossingTest {

namespace {

TEST(Wave4LaneCrossing, TheLanesAreCutToWholeUnitsFromJustBelowTheCentreTo0_65H) {
  const struct {
    float h;
    float lanes[4];
  } cases[] = {{384.0f, {-38.0f, 57.0f, 153.0f, 249.0f}}, {240.0f, {-24.0f, 36.0f, 96.0f, 156.0f}}};
  for (const auto& c : cases)
    for (int32_t l = 0; l < 4; ++l) EXPECT_EQ(Wave4LaneCrossing::laneHeight(c.h, l), c.lanes[l]) << c.h << " " << l;
}

TEST(Wave4LaneCrossing, TheBuildIsAlikeOnBothSidesAndDrawsOnlyForTheMorblets) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 26);
  EXPECT_EQ(census.server.count("state 6 W 400 H 240"), 1);
  WaveBuild::expectBuildCounts(census, {{"register EnemyGeneratorN ", 1},
                                        {"register EnemyGenerator ", 3},
                                        {"register EnemyGroup ", 36},
                                        {"register MorblingEnemy ", 75},
                                        {"register Morblet ", 60},
                                        {"register UfoSaucerEggLayer ", 9},
                                        {"register NavGotoBezier ", 144},
                                        {"call RPC_NavGoto_setCurve", 144},
                                        {"register NavKill ", 144},
                                        {"call RPC_Navigator_startCommand", 288},
                                        {"draw ", 120}});
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

// The pass in play: the outer generator's member that is no longer waiting.
EnemyGenerator* passInPlay(GameController& gc) {
  for (EnemyGeneratorN* outer : WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer)) {
    const auto passes = WaveBuild::childrenOf<EnemyGenerator>(outer);
    if (!passes.empty()) return passes[0];
  }
  return nullptr;
}

// Unshot, compared after every net tick: each pass starts only once the one
// before is gone, lane 0 entering from the right, then the left, then the
// right again; every crossing ends in a removal, so no clean sweep is paid.
TEST(Wave4LaneCrossing, ThePassesComeOneAfterTheOtherWithTheLanesReversed) {
  const double step = 0.05;
  SoloWaveGame game(26, step);
  GameSessionHarness& h = game.h;
  const int32_t tally = game.server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP];
  std::vector<float> laneZeroEntries;
  std::vector<EnemyGenerator*> passes;
  std::set<Enemy*> seen;
  WavePilot pilot(h);
  pilot.bFire = false;
  const bool bDone = pilot.flyUntil(
      [&] {
        EnemyGenerator* pass = passInPlay(*game.server);
        if (pass && (passes.empty() || passes.back() != pass)) {
          // No creature of the pass before is left.
          // At most its own first column is out, just come in.
          for (Enemy* e : WavePilot::enemiesInPlay(*game.server)) {
            EXPECT_GT(std::abs(e->position.x), 400.0f) << "frame " << h.frames;
          }
          EXPECT_LE(WavePilot::enemiesInPlay(*game.server).size(), 4u) << "frame " << h.frames;
          passes.push_back(pass);
        }
        for (Enemy* e : WavePilot::enemiesInPlay(*game.server)) {
          const bool bLaneZero = std::abs(e->position.y - Wave4LaneCrossing::laneHeight(240.0f, 0)) < 20.0f;
          if (!seen.insert(e).second || !bLaneZero || std::abs(e->position.x) <= 400.0f) continue;
          if (laneZeroEntries.empty() || (laneZeroEntries.back() > 0) != (e->position.x > 0))
            laneZeroEntries.push_back(e->position.x);
        }
        return game.server->wave == 27 && game.server->state == GameWorld::GAMESTATE_WAVE_DONE;
      },
      int(90 / step));
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << game.left();
  EXPECT_EQ(passes.size(), 3u);
  ASSERT_EQ(laneZeroEntries.size(), 3u);
  EXPECT_GT(laneZeroEntries[0], 400.0f);
  EXPECT_LT(laneZeroEntries[1], -400.0f);
  EXPECT_GT(laneZeroEntries[2], 400.0f);
  EXPECT_EQ(game.server->waveStats.enemiesKilled, 0);
  EXPECT_EQ(game.server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP], tally);
}

// The live enemies in the view that count as kills anywhere in the world, a
// downed saucer's wreck too, which is harmless but counts (one that falls
// out of the view is removed unshot).
void countingEnemies(QelBase* parent, std::vector<Enemy*>& found) {
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* o = it.get<QelBase>();
    countingEnemies(o, found);
    auto* e = dynamic_cast<Enemy*>(o);
    if (e && e->bCountsAsEnemy && !e->bDead && std::fabs(e->position.x) < 360.0f &&
        (dynamic_cast<UfoSaucerWreck*>(e) || (!e->bHarmless && e->health > 0)))
      found.push_back(e);
  }
}

// Every creature shot as soon as it is in play, but for the spared ones,
// which cross and are removed. Each downed egg-laying saucer adds its
// passenger and its wreck, shot too: 162 in all.
class LaneCrossingSweep : public ::testing::TestWithParam<int> {};

TEST_P(LaneCrossingSweep, TheCleanSweepIsPaidOnlyWhenEveryCreatureIsShot) {
  const int spared = GetParam();
  const double step = 0.05;
  SoloWaveGame game(26, step, false);
  GameSessionHarness& h = game.h;
  PlayerInfo* player = firstPlayer(h.serverRoot());
  player->nextExtraLifeScore = 1 << 30;
  const int32_t tally = game.server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP];
  int32_t scoreBeforeDone = 0;
  std::set<Enemy*> sparedOnes;
  const bool bDone = h.runUntil(
      [&] {
        if (game.server->wave == 27 && game.server->state == GameWorld::GAMESTATE_WAVE_DONE) return true;
        scoreBeforeDone = player->score;
        if (game.server->wave != 26 || game.server->state != GameWorld::GAMESTATE_WAVE_PLAY) return false;
        h.asServer([&] {
          std::vector<Enemy*> inPlay;
          countingEnemies(game.server, inPlay);
          for (Enemy* e : inPlay) {
            // One of the top lane, above the idle ship's place.
            if (int(sparedOnes.size()) < spared && dynamic_cast<MorblingEnemy*>(e) && e->position.y > 100.0f)
              sparedOnes.insert(e);
            if (!sparedOnes.count(e)) e->onKilled(nullptr);
          }
        });
        return false;
      },
      int(90 / step));
  ASSERT_TRUE(bDone) << game.left();
  EXPECT_EQ(game.server->waveStats.enemiesSpawned, 162);
  EXPECT_EQ(game.server->waveStats.enemiesKilled, 162 - spared);
  EXPECT_EQ(game.server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP], tally + (spared == 0 ? 1 : 0));
  // Kind 9 for the 162 killed, at 150 points each; nothing with one removed.
  EXPECT_EQ(player->score - scoreBeforeDone, spared == 0 ? 150 * 162 : 0);
}

INSTANTIATE_TEST_SUITE_P(Spared, LaneCrossingSweep, ::testing::Values(0, 1));

TEST(Wave4LaneCrossing, ThePilotsAimedFireShootsTheTrafficAndTheWaveEnds) {
  SoloWaveGame game(26, 0.05, false);
  ASSERT_TRUE(game.pilotWins(90)) << game.left();
  // The crossing traffic is quick: the pilot shot 40 of it.
  EXPECT_GE(game.server->waveStats.enemiesKilled, 30);
}

}  // namespace

}  // namespace Wave4LaneCrossingTest
