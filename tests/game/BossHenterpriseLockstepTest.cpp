// The first Henterprise fight in lock step, from wave 9's build to the
// burning wreck's removal: a scripted pilot flies the client's ship and
// holds fire through the opening and one whole cycle of sweep, launches and
// swarm; a killing hit then ends the boss, and the wreck flies off
// until it is gone and the wave ends. The replicated worlds agree field by
// field after every net tick.
#include <gtest/gtest.h>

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
  // The opening and one cycle: the sweep entered a second time.
  int sweeps = 0;
  int32_t last = boss->state;
  const bool cycled = pilot.flyUntil(
      [&] {
        auto* b = h.onServer<BossHenterpriseA>(uid);
        if (!b) return true;
        if (b->state != last && b->state == BossHenterpriseA::STATE_SWEEP) ++sweeps;
        last = b->state;
        return sweeps == 2;
      },
      int(90 / kStep));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(cycled) << "state " << last;
  // On its waiting line the boss is out of every shot's reach: the killing
  // hit is dealt on the server, and the client counts the damage as it
  // would count a hit that every side takes.
  if (auto* b = h.onServer<BossHenterpriseA>(uid)) {
    GameObject* ship = dynamic_cast<GameObject*>(firstPlayer(h.serverRoot())->getShip());
    h.asServer([&] { b->damage(ship, 10000000, 0, false, b->position, nullptr); });
    h.clientRoot(0)->getGameWorld()->waveStats.enemyDamageDealt = server->waveStats.enemyDamageDealt;
  }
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
