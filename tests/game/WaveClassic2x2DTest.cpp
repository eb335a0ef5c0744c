// The clusters of four of waves 1 and 113: the builds' censuses (alike on
// both sides, nothing sent, the Morblets' and zappers' draws only), the
// grid, the entry points and the corners the navigation chains hold, the
// blend from the cut entry onto the first corner, wave 1 in lockstep to its
// end flown by the scripted pilot, wave 113's end two seconds after its
// last zapper, and waves 113 and 13 in lockstep unshot.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "enemies/Barrier5_4.h"
#include "enemies/Enemy.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavDelay.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/RPCCall.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace WaveClassic2x2DTest {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
// 42 cos(pi / 4): the corners' offsets from the cluster centre.
constexpr float kCorner = 29.698484f;

// A value as the calls carry it: a 16-bit float.
float sent(float v) { return Wire::float16Value(v); }
// A corner coordinate: the centre's plus or minus the offset, as sent.
::testing::AssertionResult onCorner(float value, float centre) {
  if (value == sent(centre + kCorner) || value == sent(centre - kCorner)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " is not " << centre << " +- " << kCorner;
}

TEST(WaveClassic2x2D, BothBuildsAreAlikeOnBothSidesWithTheirMembersCommandsAndDraws) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 1),
                               {{"register Morblet ", 16},
                                {"register MorblingEnemy ", 16},
                                {"register NavGotoBezier ", 32},
                                {"register NavPoint ", 128},
                                {"register NavDelay ", 128},
                                // The builder's own objects: enemies and commands.
                                {"register Morblet |register MorblingEnemy |register NavGotoBezier |"
                                 "register NavPoint |register NavDelay ",
                                 320},
                                {"call RPC_Navigator_setLoopMode", 32},
                                {"call RPC_Navigator_setOrientationMode", 32},
                                {"draw ", 32}});
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 113),
                               {{"register MorbletZapper ", 36},
                                {"register Barrier5_4 ", 36},
                                {"call RPC_Enemy_setOptional", 36},
                                {"register MorbletZapper |register Barrier5_4 |register NavGotoBezier |"
                                 "register NavPoint |register NavDelay ",
                                 720},
                                {"call RPC_Navigator_setOrientationMode", 36},
                                {"draw ", 72}});
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

// Each member's chain: the entry, then four corners each with a wait.
struct Chain {
  Enemy* enemy;
  NavGotoBezier* entry;
  std::vector<NavPoint*> corners;
};
std::vector<Chain> chainsOf(GameController& gc) {
  std::vector<Chain> chains;
  for (Enemy* e : WaveBuild::childrenOf<Enemy>(gc.enemyLayer)) {
    Chain c{e, nullptr, {}};
    const auto entries = WaveBuild::childrenOf<NavGotoBezier>(e->navigator);
    c.entry = entries.empty() ? nullptr : entries[0];
    c.corners = WaveBuild::childrenOf<NavPoint>(e->navigator);
    EXPECT_EQ(WaveBuild::childrenOf<NavDelay>(e->navigator).size(), 4u);
    EXPECT_EQ(e->navigator->loopMode, 2);
    chains.push_back(c);
  }
  return chains;
}

TEST(WaveClassic2x2D, TheFirstVariantsClustersCentreAt144And24AndEnterStaggeredFromTheLowerCorners) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, 1, [&](GameController& gc) {
    const std::vector<Chain> chains = chainsOf(gc);
    ASSERT_EQ(chains.size(), 32u);
    std::set<float> rows, columns;
    for (const Chain& c : chains) {
      ASSERT_NE(c.entry, nullptr);
      ASSERT_EQ(c.corners.size(), 4u);
      V3 start, centre;
      c.entry->path.getVertex(0, &start, nullptr);
      c.entry->path.getVertex(1, &centre, nullptr);
      rows.insert(centre.y);
      columns.insert(centre.x);
      // Left half from the left, right half from the right, always below.
      EXPECT_EQ(start.x < 0.0f, centre.x < 0.0f);
      EXPECT_LT(start.y, -240.0f);
      for (const NavPoint* p : c.corners) {
        EXPECT_TRUE(onCorner(p->position.x, centre.x));
        EXPECT_TRUE(onCorner(p->position.y, centre.y));
        EXPECT_EQ(p->heading, sent(kHalfPi));
      }
      EXPECT_EQ(c.enemy->navigator->orientationMode, 1);
    }
    EXPECT_EQ(rows, (std::set<float>{144.0f, 24.0f}));
    EXPECT_EQ(columns, (std::set<float>{-180.0f, -60.0f, 60.0f, 180.0f}));
    V3 first, fourth;
    chains[0].entry->path.getVertex(0, &first, nullptr);
    chains[3].entry->path.getVertex(0, &fourth, nullptr);
    EXPECT_EQ(first, V3(-440.0f, -276.0f, 0.0f));
    EXPECT_EQ(fourth, V3(-590.0f, -426.0f, 0.0f));
    // Member 0 starts on the upper right corner (pi / 4) and steps on by
    // increasing angle.
    V3 centre;
    chains[0].entry->path.getVertex(1, &centre, nullptr);
    EXPECT_GT(chains[0].corners[0]->position.x, centre.x);
    EXPECT_GT(chains[0].corners[0]->position.y, centre.y);
    EXPECT_LT(chains[0].corners[1]->position.x, centre.x);
    EXPECT_GT(chains[0].corners[1]->position.y, centre.y);
    EXPECT_NE(dynamic_cast<MorblingEnemy*>(chains[2].enemy), nullptr);
  });
}

TEST(WaveClassic2x2D, TheLaterVariantsGridHasThreeRowsAndItsBarriersTurnWithTheCluster) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, 113, [&](GameController& gc) {
    const std::vector<Chain> chains = chainsOf(gc);
    ASSERT_EQ(chains.size(), 72u);
    std::set<float> rows, columns;
    int barriers = 0;
    for (const Chain& c : chains) {
      V3 centre;
      c.entry->path.getVertex(1, &centre, nullptr);
      rows.insert(centre.y);
      columns.insert(centre.x);
      if (auto* b = dynamic_cast<Barrier5_4*>(c.enemy)) {
        ++barriers;
        EXPECT_TRUE(b->bOptional);
        EXPECT_FALSE(b->bCountsForWave);
        EXPECT_EQ(b->navigator->orientationMode, Navigator().orientationMode) << "the default mode";
        for (int m = 0; m < 4; ++m) EXPECT_EQ(c.corners[m]->heading, sent(float(m) * kHalfPi));
      } else {
        EXPECT_NE(dynamic_cast<MorbletZapper*>(c.enemy), nullptr);
        EXPECT_EQ(c.enemy->navigator->orientationMode, 1);
        for (const NavPoint* p : c.corners) EXPECT_EQ(p->heading, sent(kHalfPi));
      }
    }
    EXPECT_EQ(barriers, 36);
    EXPECT_EQ(rows, (std::set<float>{225.0f, 105.0f, -15.0f}));
    EXPECT_EQ(columns, (std::set<float>{-300.0f, -180.0f, -60.0f, 60.0f, 180.0f, 300.0f}));
    // Column 2 still enters from the left, column 3 from the right.
    V3 start2, start3;
    chains[2 * 12].entry->path.getVertex(0, &start2, nullptr);
    chains[3 * 12].entry->path.getVertex(0, &start3, nullptr);
    EXPECT_EQ(start2.x, -550.0f);
    EXPECT_EQ(start3.x, 550.0f);
  });
}

TEST(WaveClassic2x2D, TheFirstCornerBlendsFromWhereTheEntryWasCutAtTwoSeconds) {
  const double step = 1.0 / 60;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(1); });
  ASSERT_TRUE(h.runUntil([&] { return WaveBuild::liveIn<Enemy>(server->enemyLayer) == 32; }, 20 * 60));
  Enemy* member = WaveBuild::childrenOf<Enemy>(server->enemyLayer)[0];
  NavGotoBezier* entry = WaveBuild::childrenOf<NavGotoBezier>(member->navigator)[0];
  NavPoint* corner = WaveBuild::childrenOf<NavPoint>(member->navigator)[0];
  V3 centre;
  entry->path.getVertex(1, &centre, nullptr);
  ASSERT_TRUE(h.runUntil([&] { return member->navigator->currentCommand == corner; }, 3 * 60));
  const V3 cut = member->navigator->position;
  EXPECT_NEAR(entry->elapsed, 2.0, 2 * step + 1e-9);
  // Two thirds along its progress the entry is still far from the centre...
  EXPECT_GT(std::hypot(cut.x - centre.x, cut.y - centre.y), 50.0f);
  // ... and the member moves on from there, not from the centre.
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  const V3 next = member->navigator->position;
  EXPECT_LT(std::hypot(next.x - cut.x, next.y - cut.y), 10.0f);
  ASSERT_FALSE(h.runFrames(int(1.2 / step))) << h.firstDifference.describe();
  EXPECT_NEAR(member->navigator->position.x, corner->position.x, 0.5);
  EXPECT_NEAR(member->navigator->position.y, corner->position.y, 0.5);
}

// The first wave flown by the pilot to its end in lockstep: it ends with
// its last enemy.
TEST(WaveClassic2x2D, ThePilotEndsTheFirstVariantInLockstep) {
  const double step = 1.0 / 60;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(1); });
  int most = 0, lastGoneAt = -1, doneAt = -1;
  WavePilot pilot(h);
  const bool bDone = pilot.flyUntil(
      [&] {
        const int n = int(WavePilot::enemiesInPlay(*server).size());
        most = std::max(most, n);
        if (server->wave == 1 && most == 32 && n == 0 && lastGoneAt < 0) lastGoneAt = h.frames;
        if (server->state == GameWorld::GAMESTATE_WAVE_DONE && doneAt < 0) doneAt = h.frames;
        return doneAt >= 0 && client->state >= GameWorld::GAMESTATE_WAVE_DONE;
      },
      int(6 * 60 / step));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "state " << server->state;
  EXPECT_EQ(most, 32);
  ASSERT_GE(lastGoneAt, 0);
  EXPECT_LE(double(doneAt - lastGoneAt) * step, 0.25);
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

// The later variant ends a little over two seconds after its last zapper,
// when the barriers left over have vanished, however many are intact: the
// zappers are shot down on the server once all are in play.
TEST(WaveClassic2x2D, TheLaterVariantEndsTwoSecondsAfterItsLastZapper) {
  const double step = 1.0 / 60;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(113); });
  ASSERT_TRUE(h.runUntil([&] { return WaveBuild::liveIn<MorbletZapper>(server->enemyLayer) == 36; }, 20 * 60));
  ASSERT_FALSE(h.runFrames(int(3.0 / step))) << h.firstDifference.describe();
  for (MorbletZapper* z : WaveBuild::childrenOf<MorbletZapper>(server->enemyLayer))
    h.asServer([&] { z->onKilled(nullptr); });
  const int killedAt = h.frames;
  int barriersGoneAt = -1;
  ASSERT_TRUE(h.runUntil(
      [&] {
        if (barriersGoneAt < 0 && WaveBuild::liveIn<Barrier5_4>(server->enemyLayer) == 0) barriersGoneAt = h.frames;
        return server->state == GameWorld::GAMESTATE_WAVE_DONE;
      },
      int(5 / step)))
      << h.firstDifference.describe();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_NEAR(double(barriersGoneAt - killedAt) * step, 2.0, 0.1);
  EXPECT_GE(double(h.frames - killedAt) * step, 2.0);
  EXPECT_LT(double(h.frames - killedAt) * step, 2.5);
}

// Waves 113 and 13 in lockstep unshot: 20 s of the entries, the circling
// with its repeats and the zappers' bolts; 12 s of the grids' approach and
// first circuit step.
TEST(WaveClassic2x2D, TheLaterVariantAndTheTurnTakingWaveFlyAlikeOnBothSides) {
  for (auto [wave, seconds] : {std::pair{113, 20}, std::pair{13, 12}}) {
    GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
    h.profile().startChapter = 1;
    h.start();
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(wave); });
    WavePilot pilot(h);
    pilot.bFire = false;
    pilot.flyUntil([] { return false; }, seconds * 60);
    EXPECT_FALSE(h.firstDifference) << wave << ", frame " << h.frames << ": " << h.firstDifference.describe();
    EXPECT_GT(WavePilot::enemiesInPlay(*h.serverRoot()->getGameWorld()).size(), 0u) << wave;
  }
}

}  // namespace WaveClassic2x2DTest
