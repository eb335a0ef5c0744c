// Wave 16, the fence rows: the census (alike on both sides, the Morblets'
// draws only), the rows' release every 40/7 s from row 6 on, the fences'
// rhythm, a row's removal once the grid has carried it across, an emptied
// column taking its two fences with it, and the clean sweep, won by the 28
// Morblets alone and lost by a row that leaves with one alive.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/Barrier5_2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Fence.h"
#include "enemies/Morblet.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "waves/WaveFenceRows.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace WaveFenceRowsTest {

namespace {

TEST(WaveFenceRows, TheBuildIsAlikeOnBothSidesWithTheMorbletsDrawsOnly) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 16);
  EXPECT_EQ(census.server.count("state 6 W 400 H 240"), 1);
  WaveBuild::expectBuildCounts(census, {{"register FormationGrid ", 1},
                                        {"register NavGotoPoint ", 1},
                                        {"register EnemyGenerator ", 1},
                                        {"register EnemyGroup ", 7 + 28},
                                        {"register EnemyTargetArea ", 14},
                                        {"register Morblet ", 28},
                                        {"register Barrier5_2 ", 28},
                                        {"register Fence ", 35},
                                        {"register NavGlueToGrid ", 42},
                                        {"register NavKill ", 42},
                                        {"call RPC_NavCommand_setDuration ", 42},
                                        {"draw ", 56}});
  // The rows' heights and glue time on the logical 800 x 480 field.
  EXPECT_EQ(WaveFenceRows::topOf(240.0f), 376.0f);
  EXPECT_EQ(WaveFenceRows::bottomOf(240.0f), -376.0f);
  EXPECT_FLOAT_EQ(WaveFenceRows::glueSecondsOf(240.0f), 21.485714f);
}

// A solo game moved to wave 16, from the frame its build has run.
class WaveFenceRowsPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    server = h.serverRoot()->getGameController();
    h.asServer([&] {
      // The ship, parked low, meets the fences: it keeps flying.
      for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
        it.get<PlayerInfo>()->setLives(99);
      server->setWave(16);
    });
    pilot.bFire = false;
    ASSERT_TRUE(pilot.flyUntil([&] { return !rowsInPlay().empty(); }, 20 * 20)) << h.firstDifference.describe();
  }
  EnemyGenerator* generator() {
    const auto found = WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer);
    return found.empty() ? nullptr : found[0];
  }
  std::vector<EnemyGroup*> rowsInPlay() {
    EnemyGenerator* g = generator();
    return g ? WaveBuild::childrenOf<EnemyGroup>(g) : std::vector<EnemyGroup*>{};
  }
  static std::vector<Fence*> fencesOf(EnemyGroup* row) { return WaveBuild::childrenOf<Fence>(row); }
  static std::vector<EnemyGroup*> columnsOf(EnemyGroup* row) { return WaveBuild::childrenOf<EnemyGroup>(row); }
  static int frameOf(EnemyGroup* row) {
    return WaveBuild::childrenOf<Morblet>(columnsOf(row).front()).front()->subSkin;
  }
  bool fly(int frames) {
    pilot.flyUntil([] { return false; }, frames);
    return !h.firstDifference;
  }
  void kill(Enemy* e) {
    h.asServer([&] { e->onKilled(nullptr); });
  }
  int32_t cleanSweeps() { return server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP]; }
  bool done() { return server->wave == 17; }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 0.05}};
  GameController* server = nullptr;
  WavePilot pilot{h};
};

TEST_F(WaveFenceRowsPlay, RowsComeEvery40SeventhsOfASecondAndTheirFencesSwitchInTurn) {
  ASSERT_EQ(rowsInPlay().size(), 1u);
  EnemyGroup* first = rowsInPlay()[0];
  EXPECT_EQ(frameOf(first), 8) << "row 6 first";
  EXPECT_EQ(WaveBuild::childrenOf<EnemyTargetArea>(first).size(), 2u);
  EXPECT_EQ(columnsOf(first).size(), 4u);
  EXPECT_EQ(fencesOf(first).size(), 5u);
  // Each tenth of a second of the first 13 s: fence j is on from j s, then
  // 4 s on and 2 s off. The second row comes at 40/7 s.
  int frame = 1;
  for (; frame <= 13 * 20; ++frame) {
    const double t = 0.05 * frame;
    ASSERT_TRUE(fly(1)) << h.firstDifference.describe();
    if (std::fmod(t + 0.1, 1.0) < 0.2) continue;  // a switch may fall within a step of this
    const auto fences = fencesOf(first);
    ASSERT_EQ(fences.size(), 5u);
    for (int j = 0; j < 5; ++j) {
      const bool bOn = t >= j && std::fmod(t - j, 6.0) < 4.0;
      EXPECT_EQ(fences[size_t(j)]->state == Fence::STATE_ON, bOn) << "fence " << j << " at " << t;
    }
    const size_t rows = t < 40.0 / 7 ? 1 : t < 80.0 / 7 ? 2 : 3;
    if (std::fabs(std::fmod(t, 40.0 / 7)) > 0.1) {
      EXPECT_EQ(rowsInPlay().size(), rows) << t;
    }
  }
  EXPECT_EQ(frameOf(rowsInPlay()[1]), 12);
  // The rows lie across the field, anchors beyond the side edges, each
  // barrier about 40 below its Morblet (each follows the group a tick behind).
  for (EnemyGroup* row : rowsInPlay()) {
    const auto anchors = WaveBuild::childrenOf<EnemyTargetArea>(row);
    EXPECT_LT(anchors[0]->position.x, -400.0f);
    EXPECT_GT(anchors[1]->position.x, 400.0f);
    for (EnemyGroup* column : columnsOf(row)) {
      const V3 m = WaveBuild::childrenOf<Morblet>(column).front()->position;
      const V3 b = WaveBuild::childrenOf<Barrier5_2>(column).front()->position;
      EXPECT_NEAR(std::hypot(b.x - m.x, b.y - m.y), 40.0f, 5.0f);
      EXPECT_LT(b.y - m.y, -30.0f);
    }
  }
}

TEST_F(WaveFenceRowsPlay, ARowGoesWhenItsTimeIsUpAndAnEmptiedColumnTakesItsTwoFences) {
  EnemyGroup* first = rowsInPlay()[0];
  const int32_t uid = first->objectUID;
  const auto columns = columnsOf(first);
  EnemyGroup* second = columns[1];
  for (Enemy* e : WaveBuild::childrenOf<Enemy>(second)) kill(e);
  ASSERT_TRUE(fly(2)) << h.firstDifference.describe();
  const auto fences = fencesOf(first);
  ASSERT_EQ(fences.size(), 3u) << "fences 1 and 2 die with column 2";
  EXPECT_EQ(fences[0]->endpointB.get(), columns[0]);
  EXPECT_EQ(fences[1]->endpointA.get(), columns[2]);
  EXPECT_EQ(fences[2]->endpointA.get(), columns[3]);
  // The row stays glued for T = 752/35 s, then is removed with what is left.
  const int until = int(std::floor(21.485714 / 0.05)) - 3;
  ASSERT_TRUE(fly(until)) << h.firstDifference.describe();
  ASSERT_NE(h.onServer<EnemyGroup>(uid), nullptr);
  EXPECT_LT(columns[0]->position.y, -300.0f);
  ASSERT_TRUE(pilot.flyUntil([&] { return h.onServer<EnemyGroup>(uid) == nullptr; }, 10)) << "removed at T";
}

TEST_F(WaveFenceRowsPlay, ShootingThe28MorbletsWinsTheCleanSweepBarriersOrNot) {
  const int32_t before = cleanSweeps();
  int killed = 0;
  for (int frame = 0; frame < 80 * 20 && !done() && !h.firstDifference; ++frame) {
    for (EnemyGroup* row : rowsInPlay())
      for (EnemyGroup* column : columnsOf(row))
        for (Morblet* m : WaveBuild::childrenOf<Morblet>(column))
          if (!m->bDead && m->position.y < 200.0f) {
            kill(m);
            ++killed;
          }
    pilot.flyUntil([] { return false; }, 1);
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(done());
  EXPECT_EQ(killed, 28);
  EXPECT_EQ(server->waveStats.enemiesSpawned, 28);
  EXPECT_EQ(server->waveStats.enemiesKilled, 28);
  EXPECT_EQ(cleanSweeps(), before + 1);
}

TEST_F(WaveFenceRowsPlay, ARowThatLeavesWithALiveMorbletLosesTheCleanSweep) {
  const int32_t before = cleanSweeps();
  EnemyGroup* first = rowsInPlay()[0];
  Morblet* spared = WaveBuild::childrenOf<Morblet>(columnsOf(first)[0]).front();
  for (int frame = 0; frame < 80 * 20 && !done() && !h.firstDifference; ++frame) {
    for (EnemyGroup* row : rowsInPlay())
      for (EnemyGroup* column : columnsOf(row))
        for (Morblet* m : WaveBuild::childrenOf<Morblet>(column))
          if (m != spared && !m->bDead) kill(m);
    pilot.flyUntil([] { return false; }, 1);
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(done());
  EXPECT_EQ(server->waveStats.enemiesSpawned, 28);
  EXPECT_EQ(server->waveStats.enemiesKilled, 27);
  EXPECT_EQ(cleanSweeps(), before);
}

}  // namespace

}  // namespace WaveFenceRowsTest
