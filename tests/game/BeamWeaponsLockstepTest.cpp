// The Lightning Fryer, the Plasma Rifle and the Positron Stream held for
// three seconds at levels 0, 6 and 20 in a LAN game with two remote clients,
// in the first chapter's waves whose enemies the beams kill: the outlets of
// each level, their on and off switch and their targets alike on every side,
// compared field by field after every net tick.
#include <gtest/gtest.h>

#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "session/MyRootObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "weapons/Weapon.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace BeamWeaponsLockstepTest {

namespace {

// One frame per net tick, as a LAN server sends its calls.
constexpr double kStep = 0.05;
constexpr int kFireKey = 0x39;
int framesOf(double seconds) { return int(seconds / kStep + 0.5); }

TEST(BeamWeaponsLockstep, HeldBeamsOfEachTypeAtLevelsZeroSixAndTwentyStayAlikeOnTwoLanClients) {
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
  GameWorld* world = h.serverRoot()->getGameWorld();
  const int32_t damageBefore = player->damageDealt;
  for (int32_t type : {4, 5, 9}) {
    for (int32_t level : {0, 6, 20}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << " level " << level);
      h.asServer([&] { ship->setWeapon(type, level); });
      ASSERT_FALSE(h.runFrames(framesOf(0.5))) << h.firstDifference.describe();
      const int start = h.frames;
      h.script(0).at(start + 1).keyDown(kFireKey).at(start + 1 + framesOf(3.0)).keyUp(kFireKey);
      const int32_t firedBefore = world->waveStats.shotsFired;
      ASSERT_FALSE(h.runFrames(framesOf(3.0) + 2)) << h.firstDifference.describe();
      // A trace at least every half second until the ship overheats.
      EXPECT_GE(world->waveStats.shotsFired - firedBefore, 6);
      ASSERT_FALSE(h.runFrames(framesOf(1.0))) << h.firstDifference.describe();
    }
  }
  // The beams met the waves' enemies.
  EXPECT_GT(player->damageDealt, damageBefore);
}

}  // namespace

}  // namespace BeamWeaponsLockstepTest
