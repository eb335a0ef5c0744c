// The black holes, waves 7 and 98: the builds' censuses (alike on both
// sides, nothing sent, draws only in the Morblets' construct), the portals'
// row just above the top edge, each enemy's hop around the ring of portals,
// one group in play at a time, and the portals' going after the last enemy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/Portal.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/SoloWaveGame.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"

namespace WaveBlackHolesTest {

namespace {

TEST(WaveBlackHoles, BothBuildsAreAlikeOnBothSidesAndDrawOnlyForTheMorblets) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  // The portals' start places are NavPoints too.
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 7), {{"register EnemyGeneratorN ", 1},
                                                         {"register Portal ", 3},
                                                         {"register NavGotoCurve ", 3},
                                                         {"register EnemyGenerator ", 3},
                                                         {"register MorblingEnemy ", 15},
                                                         {"register Morblet ", 15},
                                                         {"register UfoSaucerEggLayer ", 0},
                                                         {"register NavPoint ", 180 + 3},
                                                         {"call RPC_NavCommand_setInfluence", 90},
                                                         {"draw ", 30}});
  const WaveCensus::Result later = WaveCensus::build(h, 98);
  EXPECT_EQ(later.server.count("state 6 W 500 H 300"), 1);
  WaveBuild::expectBuildCounts(later, {{"register Portal ", 4},
                                       {"register EnemyGenerator ", 4},
                                       {"register MorblingEnemy ", 15},
                                       {"register Morblet ", 15},
                                       {"register UfoSaucerEggLayer ", 10},
                                       {"register NavPoint ", 320 + 4},
                                       {"draw ", 30}});
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

// Where an object's navigator was placed: its start point.
V3 startOf(Enemy* e) {
  auto* start = dynamic_cast<NavPoint*>(e->navigator->previousCommand);
  EXPECT_NE(start, nullptr);
  return start ? start->position : V3(1e9f, 1e9f, 0.0f);
}

TEST(WaveBlackHoles, ThePortalsStartInARowAboveTheTopAndEveryEnemyHopsAroundThem) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, 7, [&](GameController& gc) {
    const auto portals = WaveBuild::childrenOf<Portal>(gc.enemyLayer);
    ASSERT_EQ(portals.size(), 3u);
    const float xs[3] = {-400.0f, 0.0f, 400.0f};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(startOf(portals[i]), V3(xs[i], 276.0f, 0.0f)) << i;
    auto* master = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer).at(0);
    const auto holes = WaveBuild::childrenOf<EnemyGenerator>(master->reserveContainer.get());
    ASSERT_EQ(holes.size(), 3u);
    // Sit in 0, glide to 1, sit in 2, glide to 0, sit in 1, glide to 2.
    const size_t wanted[6] = {0, 1, 2, 0, 1, 2};
    for (size_t j = 0; j < 3; ++j) {
      const auto enemies = WaveBuild::childrenOf<Enemy>(holes[j]->reserveContainer.get());
      ASSERT_EQ(enemies.size(), 10u);
      for (size_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(testing::Message() << "group " << j << ", enemy " << k);
        const bool bMorblet = j == 2 || (j == 1 && k % 2 == 1);
        EXPECT_EQ(dynamic_cast<Morblet*>(enemies[k]) != nullptr, bMorblet);
        EXPECT_EQ(dynamic_cast<MorblingEnemy*>(enemies[k]) != nullptr, !bMorblet);
        EXPECT_EQ(enemies[k]->navigator->loopMode, 1);
        const auto chain = WaveBuild::childrenOf<NavPoint>(enemies[k]->navigator);
        ASSERT_EQ(chain.size(), 6u);
        for (size_t c = 0; c < 6; ++c) {
          EXPECT_EQ(chain[c]->target.get(), portals[wanted[c]]) << c;
          // The duration travels as a 16-bit float.
          EXPECT_NEAR(chain[c]->duration, c % 2 == 0 ? 0.1 : 2.0, 1e-3) << c;
          EXPECT_EQ(chain[c]->influenceInterpolation, c % 2 == 0 ? 0 : 6) << c;
        }
      }
    }
  });
  // Four portals: sit in 0, glide to 1, sit in 2, glide to 3, twice; the
  // last group egg-laying saucers.
  WaveBuild::onServer(h, 98, [&](GameController& gc) {
    const auto portals = WaveBuild::childrenOf<Portal>(gc.enemyLayer);
    ASSERT_EQ(portals.size(), 4u);
    EXPECT_EQ(startOf(portals[0]).x, -500.0f);
    EXPECT_EQ(startOf(portals[3]).x, 500.0f);
    auto* master = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer).at(0);
    const auto holes = WaveBuild::childrenOf<EnemyGenerator>(master->reserveContainer.get());
    ASSERT_EQ(holes.size(), 4u);
    const auto last = WaveBuild::childrenOf<Enemy>(holes[3]->reserveContainer.get());
    ASSERT_EQ(last.size(), 10u);
    for (Enemy* e : last) EXPECT_NE(dynamic_cast<UfoSaucerEggLayer*>(e), nullptr);
    const auto chain = WaveBuild::childrenOf<NavPoint>(last[0]->navigator);
    ASSERT_EQ(chain.size(), 8u);
    for (size_t c = 0; c < 8; ++c) EXPECT_EQ(chain[c]->target.get(), portals[c % 4]) << c;
  });
}

TEST(WaveBlackHoles, OneGroupHopsAtATimeAndThePortalsGoAfterTheLastEnemy) {
  SoloWaveGame game(7, 0.05);
  GameSessionHarness& h = game.h;
  ASSERT_TRUE(game.toPlay()) << h.firstDifference.describe();
  auto* master = WaveBuild::childrenOf<EnemyGeneratorN>(game.server->enemyLayer).at(0);
  const auto portals = WaveBuild::childrenOf<Portal>(game.server->enemyLayer);
  ASSERT_EQ(portals.size(), 3u);
  // The master goes once it is empty: it is looked up by its UID.
  const int32_t masterUid = master->objectUID;
  const auto inPlay = [&] {
    auto* live = h.onServer<EnemyGeneratorN>(masterUid);
    return live ? WaveBuild::childrenOf<EnemyGenerator>(live) : std::vector<EnemyGenerator*>{};
  };
  ASSERT_TRUE(h.runUntil([&] { return inPlay().size() == 1; }, 20)) << h.firstDifference.describe();
  EnemyGenerator* first = inPlay()[0];
  // The first enemy sits in portal 0 (a frame behind its roaming), reaches
  // portal 1 within 2.1 s and then sits in portal 2 at once.
  ASSERT_TRUE(h.runUntil([&] { return !WaveBuild::childrenOf<Enemy>(first).empty(); }, 20));
  Enemy* hopper = WaveBuild::childrenOf<Enemy>(first)[0];
  const auto near = [&](size_t p) {
    return std::hypot(hopper->position.x - portals[p]->position.x, hopper->position.y - portals[p]->position.y) < 5.0f;
  };
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_TRUE(near(0));
  const int start = h.frames;
  ASSERT_TRUE(h.runUntil([&] { return near(1); }, int(2.2 / 0.05))) << h.firstDifference.describe();
  EXPECT_GT(h.frames - start, int(1.5 / 0.05)) << "a glide of 2 s";
  ASSERT_TRUE(h.runUntil([&] { return near(2); }, int(0.3 / 0.05))) << h.firstDifference.describe();
  // Groups go one at a time, each once its enemies are all shot.
  for (int group = 0; group < 3; ++group) {
    SCOPED_TRACE(group);
    ASSERT_TRUE(h.runUntil([&] { return inPlay().size() == 1; }, 20)) << h.firstDifference.describe();
    // An emptied generator goes: it is looked up by its UID.
    const int32_t uid = inPlay()[0]->objectUID;
    for (int round = 0; round < 40 && h.onServer<EnemyGenerator>(uid); ++round) {
      h.asServer([&] {
        for (Enemy* e : WaveBuild::childrenOf<Enemy>(h.onServer<EnemyGenerator>(uid))) e->onKilled(nullptr);
      });
      ASSERT_FALSE(h.runFrames(6)) << h.firstDifference.describe();
      EXPECT_LE(inPlay().size(), 1u);
    }
  }
  EXPECT_EQ(game.server->waveStats.enemiesKilled, 30);
  ASSERT_TRUE(h.runUntil([&] { return WaveBuild::liveIn<Portal>(game.server->enemyLayer) == 0; }, 5 * 20))
      << h.firstDifference.describe();
  EXPECT_TRUE(h.runUntil([&] { return game.server->wave == 8; }, 10 * 20)) << game.left();
}

}  // namespace

}  // namespace WaveBlackHolesTest
