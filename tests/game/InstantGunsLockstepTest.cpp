// The laser cannon, the vulcan chaingun, the riddler and the corn shotgun
// held for three seconds at levels 0, 10 and 20 in a LAN game with two remote
// clients, firing at sphere ships and a safebox ahead of the ship: the
// outlets made at each level, the lasers' and rays' hits decided on the
// server, the chaingun's stepping barrels and the pellets drawn from the
// session's generator, alike on every side and compared field by field after
// every net tick.
#include <gtest/gtest.h>

#include <memory>

#include "bullets/Bullet.h"
#include "enemies/Safebox.h"
#include "enemies/Sphereship5.h"
#include "nav/Navigator.h"
#include "session/MyRootObject.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/StubWave.h"
#include "support/game/UprightEnemy.h"
#include "weapons/Weapon.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace InstantGunsLockstepTest {

namespace {

// One frame per net tick, as a LAN server sends its calls.
constexpr double kStep = 0.05;
constexpr int kFireKey = 0x39;
int framesOf(double seconds) { return int(seconds / kStep + 0.5); }

TEST(InstantGunsLockstep, HeldFireOfEachTypeAtLevelsZeroTenAndTwentyStaysAlikeOnTwoLanClients) {
  StubWaves stubs{1000.0};
  GameSessionHarness h({.gameType = 2, .clients = 2, .timeStep = kStep});
  // The dock's skin is the drawing machine's own: the host draws its docks.
  h.comparer.ignoredOfClass[Dock::staticClass()] = {"pSkin"};
  h.start();
  const auto sheets = std::make_unique<ProjectileSheets>();
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  PlayerInfo* player = firstPlayer(h.serverRoot());
  ASSERT_NE(player, nullptr);
  PlayerObject* ship = PlayerObject::of(player);
  ASSERT_NE(ship, nullptr);
  h.asServer([&] { player->setLives(99); });
  GameWorld* world = h.serverRoot()->getGameWorld();
  for (int32_t type : {2, 3, 11, 12}) {
    for (int32_t level : {0, 10, 20}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << " level " << level);
      h.asServer([&] { ship->setWeapon(type, level); });
      // Targets in the line of fire, one of them beside it.
      for (V3 at : {V3{ship->position.x, 120, 0}, V3{ship->position.x - 40, 40, 0}, V3{ship->position.x + 90, 0, 0}})
        spawnUprightEnemy<Sphereship5>(h, world, at);
      // A safebox further up, which cracks and breaks into satellites.
      spawnUprightEnemy<Safebox>(h, world, V3{ship->position.x + 20, 220, 0});
      ASSERT_FALSE(h.runFrames(framesOf(0.5))) << h.firstDifference.describe();
      const int start = h.frames;
      h.script(0).at(start + 1).keyDown(kFireKey).at(start + 1 + framesOf(3.0)).keyUp(kFireKey);
      const int32_t firedBefore = world->waveStats.shotsFired;
      const int32_t impactedBefore = world->waveStats.shotsImpacted;
      ASSERT_FALSE(h.runFrames(framesOf(3.0) + 2)) << h.firstDifference.describe();
      EXPECT_GE(world->waveStats.shotsFired - firedBefore, 6);
      EXPECT_GT(world->waveStats.shotsImpacted - impactedBefore, 0);
      ASSERT_FALSE(h.runFrames(framesOf(2.0))) << h.firstDifference.describe();
    }
  }
}

}  // namespace

}  // namespace InstantGunsLockstepTest
