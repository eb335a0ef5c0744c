// The first Henterprise fight in lock step, from wave 9's build to the
// burning wreck's removal: a scripted pilot flies the client's ship and
// fires at the boss whenever it comes into reach, in its opening and in
// every sweep, until its shots have worn the boss down; the wreck then flies
// off until it is gone and the wave ends. The replicated worlds agree field
// by field after every net tick.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/BossHenterpriseA.h"
#include "bosses/BossHenterpriseD.h"
#include "world/PlayerShip.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"

namespace BossHenterpriseLockstepTest {

namespace {

constexpr double kStep = 1.0 / 30;

template <class T>
T* findIn(QelBase* layer) {
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) return t;
  return nullptr;
}

TEST(BossHenterpriseLockstep, TheWholeFightToTheWrecksRemovalRunsAlikeOnBothSides) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep});
  h.profile().startChapter = 1;
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  // Lives enough that the game does not end while the pilot learns the fight.
  h.asServer([&] {
    firstPlayer(h.serverRoot())->setLives(99);
    h.serverRoot()->getGameController()->setWave(9);
  });
  WavePilot pilot(h);
  BossHenterpriseA* boss = nullptr;
  ASSERT_TRUE(pilot.flyUntil([&] { return (boss = findIn<BossHenterpriseA>(server->enemyLayer)) != nullptr; },
                             int(20 / kStep)))
      << h.firstDifference.describe();
  const int32_t uid = boss->objectUID;
  // The pilot's shots alone wear the boss down: it is hit in its opening and
  // loses health in every cycle after (its health noted as each sweep begins).
  int32_t last = boss->state;
  std::vector<int32_t> healthAtSweep;
  const bool killed = pilot.flyUntil(
      [&] {
        auto* b = h.onServer<BossHenterpriseA>(uid);
        if (!b) return true;
        if (b->state != last && b->state == BossHenterpriseA::STATE_SWEEP) healthAtSweep.push_back(b->health);
        last = b->state;
        return false;
      },
      int(300 / kStep));
  const int sweeps = int(healthAtSweep.size());
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(killed) << "state " << last << ", health " << h.onServer<BossHenterpriseA>(uid)->health << " after "
                      << sweeps << " sweeps";
  ASSERT_GE(sweeps, 2);
  EXPECT_LT(healthAtSweep[0], 60000) << "hit in the opening";
  for (size_t i = 1; i < healthAtSweep.size(); ++i) EXPECT_LT(healthAtSweep[i], healthAtSweep[i - 1]) << "sweep " << i;
  EXPECT_GE(server->waveStats.enemyDamageDealt, 60000);
  bool sawWreck = false;
  const bool done = pilot.flyUntil(
      [&] {
        sawWreck = sawWreck || findIn<BossHenterpriseD>(server->enemyLayer);
        return server->state == GameWorld::GAMESTATE_WAVE_DONE;
      },
      int(40 / kStep));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(done) << "server state " << server->state << " at frame " << h.frames << ", sweeps " << sweeps
                    << ", boss " << (h.onServer<BossHenterpriseA>(uid) != nullptr) << ", wreck seen " << sawWreck
                    << ", counting " << server->requiredEnemyCount;
  EXPECT_TRUE(sawWreck);
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

}  // namespace

}  // namespace BossHenterpriseLockstepTest
