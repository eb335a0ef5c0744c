// A ship shot down in wave 39 by the jellyfish boss's bolts (which the
// server steps at once in the boss's tick, where they are fired) and flown
// in again, in a solo game, two players on one machine and a LAN game of two
// clients, every ship firing: each side registers the ship's rebuilt weapon
// alike, and the worlds stay equal field by field after every net tick until
// some seconds after the ship is back in play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameController.h"
#include "world/HitSphere.h"
#include "world/ProfileData.h"
#include "world/ShipWeapon.h"

namespace ShipRespawnLockstepTest {

namespace {

constexpr int kFireKey = 0x39;
// One frame per net tick.
constexpr double kStep = 0.05;

}  // namespace

TEST(ShipRespawnLockstep, AShipShotDownByTheJellyfishBossFliesInAgainAlikeOnEverySide) {
  const struct {
    int32_t gameType;
    int clients;
  } cases[] = {{0, 1}, {1, 2}, {2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("game type " + std::to_string(c.gameType));
    GameSessionHarness h({.gameType = c.gameType, .clients = c.clients, .timeStep = kStep, .bCompare = true});
    h.profile().startChapter = 4;
    h.ignoredProperties.insert("color");
    // Each drawing machine's own: the bodies' wobble and the spheres on
    // them, the docks' look.
    h.comparer.ignoredOfClass[HitSphere::staticClass()] = {"(state bytes)"};
    h.comparer.ignoredOfClass[Dock::staticClass()] = {"pSkin", "(state bytes)"};
    h.start();
    ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
    for (int i = 0; i < h.clientCount(); ++i) h.script(i).at(0).keyDown(kFireKey);
    GameController* gc = h.serverRoot()->getGameController();
    h.asServer([&] { gc->setWave(39); });
    // Every ship of the server: each loses a life only by being shot down.
    std::vector<PlayerObject*> ships;
    for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
      if (PlayerObject* ship = PlayerObject::of(it.get<PlayerInfo>())) ships.push_back(ship);
    ASSERT_FALSE(ships.empty());
    PlayerObject* downed = nullptr;
    int32_t weaponUid = 0;
    ASSERT_TRUE(h.runUntil([&] {
      for (PlayerObject* ship : ships)
        if (!downed && ship->state == PlayerObject::STATE_DESTROYED) {
          downed = ship;
          weaponUid = ship->getWeapon() ? ship->getWeapon()->objectUID : 0;
        }
      return (downed && downed->state == PlayerObject::STATE_IN_PLAY) || h.firstDifference;
    }, int(60.0 / kStep))) << "no ship shot down and back by wave " << gc->wave;
    ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
    EXPECT_EQ(gc->wave, 39);
    ASSERT_NE(weaponUid, 0);
    // The ship's rebuilt weapon is the same object on every client.
    for (int i = 0; i < h.clientCount(); ++i)
      EXPECT_NE(h.onClient<ShipWeapon>(i, weaponUid), nullptr) << "client " << i;
    EXPECT_FALSE(h.runFrames(int(5.0 / kStep))) << h.firstDifference.describe();
  }
}

}  // namespace ShipRespawnLockstepTest
