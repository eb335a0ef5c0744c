// The bow knots, waves 15, 91 and 82: the builds' censuses (alike on both
// sides, nothing sent, draws only in the Morblets' construct), the rides'
// paths and directions and the kinds of each group, a convoy starting only
// when the one before is gone, unshot riders leaving unkilled after their
// ride with no clean sweep, everything shot paying it, the pilot's aimed
// fire shooting most of wave 15 down, and the two-sided groups sending six
// at once, three from each side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavKill.h"
#include "nav/Navigator.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/SoloWaveGame.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/PlayerInfo.h"

namespace WaveBowKnotTest {

namespace {

TEST(WaveBowKnot, TheBuildsAreAlikeOnBothSidesAndDrawOnlyForTheMorblets) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 15), {{"register AnimatedPath ", 6},
                                                          {"register EnemyGeneratorN ", 1},
                                                          {"register EnemyGenerator ", 3},
                                                          {"register EnemyGroup ", 36},
                                                          {"register Morblet ", 54},
                                                          {"register MorblingEnemy ", 54},
                                                          {"register NavFollowPathBetween ", 108},
                                                          {"register NavKill ", 108},
                                                          {"draw ", 108}});
  const WaveCensus::Result later = WaveCensus::build(h, 91);
  EXPECT_EQ(later.server.count("state 6 W 500 H 300"), 1);
  WaveBuild::expectBuildCounts(later, {{"register Morblet ", 54},
                                       {"register MorbletZapper ", 54},
                                       {"register MorblingEnemy ", 0},
                                       {"register NavKill ", 108},
                                       {"draw ", 216}});
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 82), {{"register AnimatedPath ", 12},
                                                          {"register EnemyGenerator ", 3},
                                                          {"register EnemyGroup ", 24},
                                                          {"register MorblingEnemy ", 72},
                                                          {"register MorbletEggLayer ", 72},
                                                          {"register NavFollowPathBetween ", 144},
                                                          {"register NavKill ", 144},
                                                          {"draw ", 144}});
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

// A rider's ride and what follows it.
struct Ride {
  NavFollowPathBetween* ride = nullptr;
  bool bKillAfter = false;
};
Ride rideOf(Enemy* e) {
  Ride r;
  const auto rides = WaveBuild::childrenOf<NavFollowPathBetween>(e->navigator);
  EXPECT_EQ(rides.size(), 1u);
  if (!rides.empty()) r.ride = rides[0];
  r.bKillAfter = WaveBuild::childrenOf<NavKill>(e->navigator).size() == 1;
  return r;
}

// The groups of convoy j under the sequencer's reserve, in order.
std::vector<EnemyGroup*> groupsOf(GameController& gc, size_t j) {
  auto* seq = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer).at(0);
  auto* convoy = WaveBuild::childrenOf<EnemyGenerator>(seq->reserveContainer.get()).at(j);
  return WaveBuild::childrenOf<EnemyGroup>(convoy->reserveContainer.get());
}

TEST(WaveBowKnot, EachGroupRidesAlternatePathsOfOneKindInItsVariantsDirection) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  for (int32_t wave : {15, 91}) {
    SCOPED_TRACE(wave);
    WaveBuild::onServer(h, wave, [&](GameController& gc) {
      const auto paths = WaveBuild::childrenOf<AnimatedPath>(gc.enemyLayerBack);
      ASSERT_EQ(paths.size(), 6u);
      for (size_t j = 0; j < 3; ++j) {
        const auto groups = groupsOf(gc, j);
        ASSERT_EQ(groups.size(), 12u);
        for (size_t m = 0; m < 12; ++m) {
          const auto riders = WaveBuild::childrenOf<Enemy>(groups[m]);
          ASSERT_EQ(riders.size(), 3u);
          for (size_t n = 0; n < 3; ++n) {
            SCOPED_TRACE(testing::Message() << "convoy " << j << ", group " << m << ", rider " << n);
            const size_t k = m % 2 + 2 * n;
            const Ride r = rideOf(riders[n]);
            ASSERT_NE(r.ride, nullptr);
            EXPECT_EQ(r.ride->animatedPath.get(), paths[k]);
            EXPECT_TRUE(r.bKillAfter);
            // Variant 0: even paths left to right, odd ones back; variant
            // 1: convoys 0 and 2 left to right, convoy 1 back.
            const bool bForward = wave == 15 ? k % 2 == 0 : j != 1;
            EXPECT_EQ(r.ride->startOffset, bForward ? 0.0f : 1.0f);
            EXPECT_EQ(r.ride->stopOffset, bForward ? 1.0f : 0.0f);
            const bool bPlain = (k + j) % 2 == 1;
            const bool bZapper = dynamic_cast<MorbletZapper*>(riders[n]) != nullptr;
            EXPECT_EQ(bPlain, !bZapper && dynamic_cast<Morblet*>(riders[n]) != nullptr);
            EXPECT_EQ(!bPlain, wave == 15 ? dynamic_cast<MorblingEnemy*>(riders[n]) != nullptr : bZapper);
          }
        }
      }
      // Path 0 from (-1.1 W, 0) to (1.1 W, 1.15 H); path 5 from -1.15 H to 0.
      const float w = wave == 15 ? 400.0f : 500.0f, hh = wave == 15 ? 240.0f : 300.0f;
      V3 at;
      float heading = 0.0f;
      paths[0]->evaluate(&at, &heading, 0.0f);
      EXPECT_NEAR(at.x, -1.1f * w, 0.01f);
      EXPECT_NEAR(at.y, 0.0f, 0.01f);
      paths[0]->evaluate(&at, &heading, 1.0f);
      EXPECT_NEAR(at.y, 1.15f * hh, 0.01f);
      paths[5]->evaluate(&at, &heading, 0.0f);
      EXPECT_NEAR(at.y, -1.15f * hh, 0.01f);
    });
  }
}

class WaveBowKnotPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.toPlay()) << h.firstDifference.describe();
    seq = WaveBuild::childrenOf<EnemyGeneratorN>(game.server->enemyLayer).at(0);
  }
  std::vector<EnemyGenerator*> convoysInPlay() { return WaveBuild::childrenOf<EnemyGenerator>(seq); }
  int32_t cleanSweeps() { return game.server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP]; }
  bool done() { return game.server->wave == 16; }

  SoloWaveGame game{15, 0.05};
  GameSessionHarness& h = game.h;
  EnemyGeneratorN* seq = nullptr;
  WavePilot pilot{h};
};

TEST_F(WaveBowKnotPlay, UnshotRidersLeaveAfterTwelveSecondsAndTheNextConvoyComesOnlyThen) {
  pilot.bFire = false;
  const int32_t before = cleanSweeps();
  ASSERT_TRUE(h.runUntil([&] { return convoysInPlay().size() == 1; }, 20)) << h.firstDifference.describe();
  EnemyGenerator* first = convoysInPlay()[0];
  ASSERT_TRUE(h.runUntil([&] { return !WaveBuild::childrenOf<EnemyGroup>(first).empty(); }, 20));
  const int32_t uid = WaveBuild::childrenOf<EnemyGroup>(first)[0]->objectUID;
  // The first group's ride takes 12 s; it is gone by 12.3 s.
  ASSERT_TRUE(pilot.flyUntil([] { return false; }, int(11.5 / 0.05)) || !h.firstDifference);
  EXPECT_NE(h.onServer<EnemyGroup>(uid), nullptr);
  EXPECT_EQ(convoysInPlay()[0], first);
  ASSERT_TRUE(pilot.flyUntil([&] { return h.onServer<EnemyGroup>(uid) == nullptr; }, 20)) << h.firstDifference.describe();
  // The last group comes 2.75 s after the first: the second convoy only after it.
  ASSERT_TRUE(pilot.flyUntil([&] { return convoysInPlay().empty() || convoysInPlay()[0] != first; }, int(4 / 0.05)));
  EXPECT_GT(double(h.frames) * 0.05, 14.5);
  ASSERT_TRUE(pilot.flyUntil([&] { return done(); }, 60 * 20)) << game.left();
  // Only riders that flew into the ship were killed.
  EXPECT_LT(game.server->waveStats.enemiesKilled, 10);
  EXPECT_EQ(game.server->waveStats.enemiesSpawned, 108);
  EXPECT_EQ(cleanSweeps(), before);
}

TEST_F(WaveBowKnotPlay, EveryRiderShotPaysTheCleanSweep) {
  const int32_t before = cleanSweeps();
  for (int frame = 0; frame < 90 * 20 && !done() && !h.firstDifference; ++frame) {
    h.asServer([&] {
      for (Enemy* e : WavePilot::enemiesInPlay(*game.server))
        if (std::fabs(e->position.x) < 380.0f && std::fabs(e->position.y) < 230.0f) e->onKilled(nullptr);
    });
    h.frame();
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(done()) << game.left();
  EXPECT_EQ(game.server->waveStats.enemiesKilled, 108);
  EXPECT_EQ(game.server->waveStats.enemiesSpawned, 108);
  EXPECT_EQ(cleanSweeps(), before + 1);
}

// The riders leave unshot on their own: the pilot's aimed fire ends wave 15
// with most of them shot down.
TEST(WaveBowKnot, ThePilotsAimedFireShootsMostRidersDown) {
  // At the display's rate, so that a bolt's step stays within a rider's width.
  SoloWaveGame game(15, 1.0 / 60, false);
  ASSERT_TRUE(game.pilotWins(120)) << game.left();
  EXPECT_EQ(game.server->waveStats.enemiesSpawned, 108);
  EXPECT_GE(game.server->waveStats.enemiesKilled, 75);
}

TEST(WaveBowKnot2Sided, EachGroupSendsSixAtOnceThreeFromEachSideTheKindsOpposite) {
  SoloWaveGame game(82, 0.05);
  GameSessionHarness& h = game.h;
  ASSERT_TRUE(game.toPlay()) << h.firstDifference.describe();
  auto* seq = WaveBuild::childrenOf<EnemyGeneratorN>(game.server->enemyLayer).at(0);
  const auto paths = WaveBuild::childrenOf<AnimatedPath>(game.server->enemyLayerBack);
  ASSERT_EQ(paths.size(), 12u);
  ASSERT_TRUE(h.runUntil([&] { return WaveBuild::liveIn<EnemyGroup>(seq) >= 2; }, 40)) << h.firstDifference.describe();
  EnemyGenerator* convoy = WaveBuild::childrenOf<EnemyGenerator>(seq).at(0);
  const auto groups = WaveBuild::childrenOf<EnemyGroup>(convoy);
  ASSERT_GE(groups.size(), 1u);
  for (size_t m = 0; m < std::min<size_t>(groups.size(), 2); ++m) {
    SCOPED_TRACE(m);
    const auto riders = WaveBuild::childrenOf<Enemy>(groups[m]);
    ASSERT_EQ(riders.size(), 6u) << "all six in play at once";
    int right = 0, left = 0;
    for (size_t n = 0; n < 6; ++n) {
      const Ride r = rideOf(riders[n]);
      ASSERT_NE(r.ride, nullptr);
      EXPECT_TRUE(r.bKillAfter);
      EXPECT_EQ(r.ride->startOffset, 0.0f);
      EXPECT_EQ(r.ride->stopOffset, 1.0f);
      const auto at = std::find(paths.begin(), paths.end(), r.ride->animatedPath.get()) - paths.begin();
      const bool bRight = at < 6;
      (bRight ? right : left) += 1;
      // Convoy 0: morblings from the right on even m, egg layers from the left.
      const bool bMorbling = dynamic_cast<MorblingEnemy*>(riders[n]) != nullptr;
      EXPECT_EQ(bMorbling, bRight == (m % 2 == 0)) << "path " << at;
      EXPECT_EQ(dynamic_cast<MorbletEggLayer*>(riders[n]) != nullptr, !bMorbling);
      EXPECT_FALSE(riders[n]->bHarmless) << "released into play";
      // Entering at their side's edge, beyond 1.1 W.
      EXPECT_GT(riders[n]->position.x * (bRight ? 1.0f : -1.0f), 400.0f);
    }
    EXPECT_EQ(right, 3);
    EXPECT_EQ(left, 3);
  }
}

}  // namespace

}  // namespace WaveBowKnotTest
