// Wave 61, the crossing lines: the census (two draws per enemy, direction
// then offset, alike on both sides), the danger rings at the logical
// screen's lower corners on the clients alone, the kinds by turns, the next
// enemy at once when none is left, an enemy at its exit point removed
// unkilled, which loses the clear bonus, and the bonus won by shooting
// everything, the saucers' passengers and wrecks too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/EnemyGenerator.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "enemies/UfoSaucerWreck.h"
#include "ingame/WarningStrip.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace Wave360CrossingTest {

namespace {

TEST(Wave360Crossing, TheBuildDrawsDirectionThenOffsetPerEnemy) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 61);
  WaveBuild::expectBuildCounts(census, {{"register EnemyGenerator ", 1},
                                        {"register MorblingEnemy ", 15},
                                        {"register UfoSaucerEggLayer ", 15},
                                        {"register NavGotoPoint ", 30},
                                        {"register NavKill ", 30},
                                        {"draw ", 60}});
  std::string order;
  for (const std::string& line : census.server.from("call RPC_Wave_createWave")) {
    if (line.rfind("register MorblingEnemy ", 0) == 0) order += 'm';
    if (line.rfind("register UfoSaucerEggLayer ", 0) == 0) order += 's';
    if (line.rfind("draw getF 4.71238899 ", 0) == 0) order += 'a';
    if (line.rfind("draw getF 120 ", 0) == 0) order += 'r';
  }
  std::string wanted;
  for (int i = 0; i < 15; ++i) wanted += "armars";
  EXPECT_EQ(order, wanted);
}

// A solo game moved to wave 61, from the frame its build has run.
class Wave360CrossingPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // A saucer's wreck's own skin is its light frame, drawn only where the
    // game is shown.
    h.ignoredProperties.insert("pSkin");
    h.start();
    server = h.serverRoot()->getGameController();
    client = h.clientRoot(0)->getGameWorld();
    serverStrips = strips(server).size();
    clientStrips = strips(client).size();
    h.asServer([&] { server->setWave(61); });
    pilot.bFire = false;
    // The rings stand through the wave's introduction.
    ASSERT_TRUE(pilot.flyUntil([&] { return strips(client).size() > clientStrips; }, 20 * 20));
    ASSERT_TRUE(pilot.flyUntil([] { return false; }, 2) || !h.firstDifference);
    // Their places as they stand then: a ring goes once its time is up.
    for (WarningStrip* ring : strips(client)) rings.push_back(ring->getPosition());
    ringsOnServer = strips(server).size();
    ASSERT_TRUE(pilot.flyUntil([&] { return generator() != nullptr; }, 20 * 20)) << h.firstDifference.describe();
  }
  EnemyGenerator* generator() {
    const auto found = WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer);
    return found.empty() ? nullptr : found[0];
  }
  static std::vector<WarningStrip*> strips(GameWorld* world) {
    return WaveBuild::childrenOf<WarningStrip>(world->underlayLayer);
  }
  int32_t cleanSweeps() { return server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP]; }
  bool done() { return server->wave == 62; }
  // Shoots every released enemy, round by round, until the wave is over;
  // the kinds in the order they came.
  std::string shootAll() {
    std::string kinds;
    for (int round = 0; round < 40 && !done() && !h.firstDifference; ++round) {
      h.asServer([&] {
        for (Enemy* e : WavePilot::enemiesInPlay(*server)) {
          // A shot saucer's passenger Morblet is shot in the next round.
          if (dynamic_cast<MorblingEnemy*>(e)) kinds += 'm';
          if (dynamic_cast<UfoSaucerEggLayer*>(e)) kinds += 's';
          e->onKilled(nullptr);
        }
      });
      // The next comes at the generator's next tick, not after its timer.
      pilot.flyUntil([] { return false; }, 2);
    }
    pilot.flyUntil([&] { return done(); }, 10 * 20);
    return kinds;
  }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 0.05}};
  GameController* server = nullptr;
  GameWorld* client = nullptr;
  size_t serverStrips = 0, clientStrips = 0, ringsOnServer = 0;
  std::vector<V3> rings;
  WavePilot pilot{h};
};

TEST_F(Wave360CrossingPlay, DangerRingsOnTheClientAndTheEnemiesComeOneAtATimeByTurns) {
  EXPECT_EQ(ringsOnServer, serverStrips);
  ASSERT_EQ(rings.size(), clientStrips + 2);
  EXPECT_EQ(rings[clientStrips], (V3{-320, -192, 0}));
  EXPECT_EQ(rings[clientStrips + 1], (V3{320, -192, 0}));
  std::string wanted;
  for (int i = 0; i < 15; ++i) wanted += "ms";
  EXPECT_EQ(shootAll(), wanted) << "one at a time, at once when none is left";
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(done());
  // Each shot saucer lets its passenger go and throws its wreck, and both
  // count among the wave's enemies. Shot at their entry points, 50 outside
  // the view, the saucers throw their wrecks outside it too, where the
  // server removes them unshot on their first tick.
  EXPECT_EQ(server->waveStats.enemiesSpawned, 30 + 15 + 15);
  EXPECT_EQ(server->waveStats.enemiesKilled, 30 + 15);
}

// Everything shot once it is in the view, each saucer's passenger and its
// falling wreck too: all 60 spawned are killed and the clean sweep is paid.
TEST_F(Wave360CrossingPlay, ShootingEverythingInTheViewWinsTheCleanSweep) {
  const int32_t before = cleanSweeps();
  int wrecks = 0;
  for (int frame = 0; frame < 120 * 20 && !done() && !h.firstDifference; ++frame) {
    h.asServer([&] {
      for (Enemy* e : WavePilot::enemiesInPlay(*server)) {
        const bool bWreck = dynamic_cast<UfoSaucerWreck*>(e) != nullptr;
        if (!bWreck && (std::fabs(e->position.x) > 380.0f || std::fabs(e->position.y) > 230.0f)) continue;
        wrecks += bWreck;
        e->onKilled(nullptr);
      }
    });
    pilot.flyUntil([] { return false; }, 1);
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(done());
  EXPECT_EQ(wrecks, 15);
  EXPECT_EQ(server->waveStats.enemiesSpawned, 60);
  EXPECT_EQ(server->waveStats.enemiesKilled, 60);
  EXPECT_EQ(cleanSweeps(), before + 1);
}

TEST_F(Wave360CrossingPlay, AnEnemyAtItsExitPointIsRemovedUnkilledAndTheBonusIsLost) {
  const int32_t before = cleanSweeps();
  ASSERT_TRUE(pilot.flyUntil([&] { return !WavePilot::enemiesInPlay(*server).empty(); }, 20));
  Enemy* first = WavePilot::enemiesInPlay(*server)[0];
  const int32_t uid = first->objectUID;
  // The generator's timer brings others meanwhile; the first leaves by its
  // exit point, 50 outside the field, within 12 s, unkilled.
  V3 last = first->position;
  ASSERT_TRUE(pilot.flyUntil(
      [&] {
        Enemy* e = h.onServer<Enemy>(uid);
        if (e) last = e->position;
        return e == nullptr;
      },
      12 * 20))
      << h.firstDifference.describe();
  EXPECT_TRUE(std::fabs(last.x) > 440.0f - 5.0f || std::fabs(last.y) > 290.0f - 5.0f) << last.x << " " << last.y;
  shootAll();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(done());
  EXPECT_EQ(cleanSweeps(), before);
}

}  // namespace

}  // namespace Wave360CrossingTest
