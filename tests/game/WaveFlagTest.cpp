// Wave 20, the flag: the census (each shell's Morblet's two draws before the
// shell's one), the rows' release over 5.1 s, the even rows from the left
// beginning at the far end of their row, every enemy on its knot once it has
// flown in, and a shot shell's Morblet wandering from point to point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace WaveFlagTest {

namespace {

TEST(WaveFlag, TheBuildIsAlikeOnBothSidesWithEachShellsMorbletDrawingFirst) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 20);
  WaveBuild::expectBuildCounts(census, {{"register FormationGrid ", 1},
                                        {"register EnemyGenerator ", 5},
                                        {"register MorblingEnemy ", 30},
                                        {"register Morblet ", 24},
                                        {"register EggShell2 ", 6},
                                        {"register Barrier5_1 ", 6},
                                        {"register NavGotoBezier ", 60},
                                        {"register NavGotoCurve ", 6},
                                        {"register NavGlueToGrid ", 60},
                                        {"draw ", 54}});
  std::string order;
  for (const std::string& line : census.server.from("call RPC_Wave_createWave")) {
    if (line.rfind("register Morblet ", 0) == 0) order += 'm';
    if (line.rfind("register EggShell2 ", 0) == 0) order += 'e';
    if (line.rfind("draw ", 0) == 0) order += 'd';
    if (line.rfind("register EnemyGenerator ", 0) == 0) order += '|';
  }
  const std::string shells = "mddedmddedmddedmddedmddedmdded";
  std::string morblets;
  for (int i = 0; i < 6; ++i) morblets += "mdd";
  EXPECT_EQ(order, "|" + shells + "|" + morblets + "|" + morblets + "|" + morblets + "|");
}

// A solo game moved to wave 20, from the frame its build has run.
class WaveFlagPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    server = h.serverRoot()->getGameController();
    h.asServer([&] { server->setWave(20); });
    pilot.bFire = false;
    ASSERT_TRUE(pilot.flyUntil([&] { return generators().size() == 5; }, 20 * 20)) << h.firstDifference.describe();
  }
  std::vector<EnemyGenerator*> generators() { return WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer); }
  FormationGrid* grid() { return WaveBuild::childrenOf<FormationGrid>(server->enemyLayer).front(); }
  bool fly(int frames) {
    pilot.flyUntil([] { return false; }, frames);
    return !h.firstDifference;
  }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 0.05}};
  GameController* server = nullptr;
  WavePilot pilot{h};
};

TEST_F(WaveFlagPlay, TheRowsComeInOverFiveSecondsAndEveryEnemyRidesItsKnot) {
  const auto rows = generators();
  // Row 0 at once from the left, the shell for column 11 first.
  const auto top = WaveBuild::childrenOf<Enemy>(rows[0]);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_NE(dynamic_cast<EggShell2*>(top[0]), nullptr);
  EXPECT_LT(top[0]->position.x, -300.0f);
  EXPECT_GT(top[0]->position.y, 240.0f);
  EXPECT_TRUE(WaveBuild::childrenOf<Enemy>(rows[1]).empty());
  // Row 1 at 1 s, from the right, its morbling for column 0 first.
  ASSERT_TRUE(fly(20)) << h.firstDifference.describe();
  const auto second = WaveBuild::childrenOf<Enemy>(rows[1]);
  ASSERT_GE(second.size(), 1u);
  ASSERT_LE(second.size(), 2u);
  EXPECT_NE(dynamic_cast<MorblingEnemy*>(second[0]), nullptr);
  EXPECT_GT(second[0]->position.x, 300.0f);
  // The last at 5.1 s, not before.
  ASSERT_TRUE(fly(80)) << h.firstDifference.describe();
  EXPECT_TRUE(rows[4]->reserveContainer.hasMember());
  ASSERT_TRUE(fly(2)) << h.firstDifference.describe();
  EXPECT_FALSE(rows[4]->reserveContainer.hasMember());
  // Two seconds after the last release every enemy rides its knot.
  ASSERT_TRUE(fly(2 * 20 + 1)) << h.firstDifference.describe();
  int placed = 0;
  for (int r = 0; r < 5; ++r) {
    for (Enemy* e : WaveBuild::childrenOf<Enemy>(rows[size_t(r)])) {
      float best = 1e9f;
      for (int k = 0; k < 12; ++k) {
        V3 knot;
        grid()->getKnotPosition(&knot, k, r, nullptr, false);
        best = std::min(best, std::hypot(knot.x - e->position.x, knot.y - e->position.y));
      }
      // The grid ripples on after the enemies' tick: within a frame's swing.
      EXPECT_LT(best, 6.0f) << "row " << r;
      ++placed;
    }
  }
  EXPECT_EQ(placed, 60);
}

TEST_F(WaveFlagPlay, AShotShellsMorbletWandersFromPointToPoint) {
  ASSERT_TRUE(fly(3 * 20)) << h.firstDifference.describe();
  EggShell2* shell = WaveBuild::childrenOf<EggShell2>(generators()[0]).front();
  Morblet* inside = dynamic_cast<Morblet*>(shell->getContents());
  ASSERT_NE(inside, nullptr);
  const int32_t uid = inside->objectUID;
  h.asServer([&] { shell->onKilled(nullptr); });
  ASSERT_TRUE(fly(2)) << h.firstDifference.describe();
  Morblet* freed = h.onServer<Morblet>(uid);
  ASSERT_NE(freed, nullptr);
  // Ten seconds on it is still about, within the wander area, and has moved
  // about at 100 a second.
  V3 last = freed->position;
  float travelled = 0.0f;
  for (int i = 0; i < 10 * 20; ++i) {
    ASSERT_TRUE(fly(1)) << h.firstDifference.describe();
    ASSERT_NE(h.onServer<Morblet>(uid), nullptr);
    travelled += std::hypot(freed->position.x - last.x, freed->position.y - last.y);
    last = freed->position;
    EXPECT_LT(std::fabs(freed->position.x), 0.8f * 400.0f + 120.0f);
  }
  EXPECT_GT(travelled, 800.0f);
  EXPECT_LT(travelled, 1100.0f);
}

TEST_F(WaveFlagPlay, ShootingEveryCountingEnemyEndsTheWaveWithTheBarriersLeft) {
  for (int round = 0; round < 200 && server->wave == 20 && !h.firstDifference; ++round) {
    h.asServer([&] {
      for (Enemy* e : WavePilot::enemiesInPlay(*server))
        if (e->bCountsForWave && !e->bOptional) e->onKilled(nullptr);
    });
    fly(2);
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_EQ(server->wave, 21);
}

}  // namespace

}  // namespace WaveFlagTest
