// The neutron gun, the utensil poker, the boron railgun and the photon swarm
// held for three seconds at levels 0, 10 and 20 in a LAN game with two remote
// clients, into a block of sturdy target spheres ahead of the ship: every
// volley, the photons' courses and ribbons' flight, the server's hits and
// their impacts and ends on the clients, the streaks and the shots' ends out
// of view or past their courses alike on every side, compared field by field
// after every net tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bullets/Bullet.h"
#include "enemies/Enemy.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "session/MyRootObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/StubWave.h"
#include "support/game/SturdyTarget.h"
#include "weapons/Weapon.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace ForkSwarmRailLockstepTest {

namespace {

// One frame per net tick, as a LAN server sends its calls.
constexpr double kStep = 0.05;
constexpr int kFireKey = 0x39;
int framesOf(double seconds) { return int(seconds / kStep + 0.5); }

size_t shotsIn(MyRootObject* root) {
  size_t n = 0;
  for (BasicLink* c = root->getGameWorld()->playerBulletLayer->pFirstChild; c; c = c->pNext)
    n += dynamic_cast<Bullet*>(static_cast<QelBase*>(c)) != nullptr;
  return n;
}

TEST(ForkSwarmRailLockstep, HeldFireOfEachTypeAtLevelsZeroTenAndTwentyStaysAlikeOnTwoLanClients) {
  StubWaves stubs{1000.0};
  GameSessionHarness h({.gameType = 2, .clients = 2, .timeStep = kStep});
  // The dock's skin is the drawing machine's own: the host draws its docks.
  h.comparer.ignoredOfClass[Dock::staticClass()] = {"pSkin"};
  h.start();
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  PlayerInfo* player = firstPlayer(h.serverRoot());
  ASSERT_NE(player, nullptr);
  PlayerObject* ship = PlayerObject::of(player);
  ASSERT_NE(ship, nullptr);
  h.asServer([&] { player->setLives(99); });
  // Three rows of targets ahead of the ship, across the volleys' width, the
  // middle column in the line of the ship's centre gun and the rest spread
  // where the fans, the pairs and the photons' scattered courses reach.
  std::vector<Enemy*> targets;
  const V3 ship0 = ship->position;
  for (float ahead : {160.0f, 300.0f, 440.0f})
    for (float side : {-90.0f, -30.0f, 0.0f, 30.0f, 90.0f})
      targets.push_back(spawnSturdyTarget(h, V3{ship0.x + side, ship0.y + ahead, 0.0f}, 16.0f));
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  const auto healthLeft = [&] {
    int64_t sum = 0;
    for (const Enemy* e : targets) sum += e->health;
    return sum;
  };
  for (int32_t type : {1, 6, 7, 8}) {
    for (int32_t level : {0, 10, 20}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << " level " << level);
      h.asServer([&] { ship->setWeapon(type, level); });
      ASSERT_FALSE(h.runFrames(framesOf(0.5))) << h.firstDifference.describe();
      const int start = h.frames;
      h.script(0).at(start + 1).keyDown(kFireKey).at(start + 1 + framesOf(3.0)).keyUp(kFireKey);
      GameWorld* world = h.serverRoot()->getGameWorld();
      const int32_t firedBefore = world->waveStats.shotsFired;
      const int64_t healthBefore = healthLeft();
      ASSERT_FALSE(h.runFrames(framesOf(3.0) + 2)) << h.firstDifference.describe();
      // A volley at least every half second until the ship overheats, and the
      // server's hits wear the targets down.
      EXPECT_GE(world->waveStats.shotsFired - firedBefore, 6);
      EXPECT_LT(healthLeft(), healthBefore);
      // Let go: every shot ends on every side.
      ASSERT_FALSE(h.runFrames(framesOf(2.5))) << h.firstDifference.describe();
      EXPECT_EQ(shotsIn(h.serverRoot()), 0u);
      for (int c = 0; c < 2; ++c) EXPECT_EQ(shotsIn(h.clientRoot(c)), 0u) << c;
    }
  }
}

}  // namespace

}  // namespace ForkSwarmRailLockstepTest
