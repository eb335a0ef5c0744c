// Held fire of the player's guns at safeboxes ahead of the ship in a LAN game
// with two remote clients: the boxes take the hits, crack and break on every
// side alike, and the worlds are compared field by field after every net
// tick. The chaingun is held at levels 0, 10 and 20, the other guns that fire
// volleys or instant shots at their lowest and highest levels. The box beside
// the ship is rammed and broken in the ship's tick.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/Safebox.h"
#include "nav/Navigator.h"
#include "session/MyRootObject.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/StubWave.h"
#include "support/game/UprightEnemy.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/QelObjectRef.h"

namespace SafeboxGunsLockstepTest {

namespace {

// One frame per net tick, as a LAN server sends its calls.
constexpr double kStep = 0.05;
constexpr int kFireKey = 0x39;
int framesOf(double seconds) { return int(seconds / kStep + 0.5); }

struct GunCase {
  int32_t type;
  std::vector<int32_t> levels;
};

const GunCase kCases[] = {
    {3, {0, 10, 20}},                                                       // vulcan chaingun
    {0, {0, 20}}, {1, {0, 20}}, {2, {0, 20}}, {6, {0, 20}}, {7, {0, 20}},  // ion, neutron, laser, poker, railgun
    {8, {0, 20}}, {10, {0, 20}}, {11, {0, 20}}, {12, {0, 20}},             // swarm, hypergun, riddler, corn
};

TEST(SafeboxGunsLockstep, HeldFireAtSafeboxesStaysAlikeOnTwoLanClients) {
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
  GameWorld* world = h.serverRoot()->getGameWorld();
  for (const GunCase& gun : kCases) {
    for (int32_t level : gun.levels) {
      SCOPED_TRACE(::testing::Message() << "type " << gun.type << " level " << level);
      h.asServer([&] { ship->setWeapon(gun.type, level); });
      // Boxes in the line of fire, near and far, and one close beside the
      // ship, which it rams.
      std::vector<std::unique_ptr<QelObjectRef>> boxes;
      for (V3 at : {V3{ship->position.x, 120, 0}, V3{ship->position.x - 40, 40, 0}, V3{ship->position.x + 90, 0, 0}})
        boxes.push_back(std::make_unique<QelObjectRef>(spawnUprightEnemy<Safebox>(h, world, at)));
      ASSERT_FALSE(h.runFrames(framesOf(0.5))) << h.firstDifference.describe();
      const int start = h.frames;
      h.script(0).at(start + 1).keyDown(kFireKey).at(start + 1 + framesOf(3.0)).keyUp(kFireKey);
      const int32_t impactedBefore = world->waveStats.shotsImpacted;
      ASSERT_FALSE(h.runFrames(framesOf(3.0) + 2)) << h.firstDifference.describe();
      EXPECT_GT(world->waveStats.shotsImpacted - impactedBefore, 0);
      ASSERT_FALSE(h.runFrames(framesOf(1.0))) << h.firstDifference.describe();
      // The boxes still standing go, so that the next gun meets fresh ones.
      h.asServer([&] {
        for (const auto& ref : boxes)
          if (auto* box = static_cast<Safebox*>(ref->get()); box && !box->bDead) {
            box->vanish();
            box->bDead = true;
          }
      });
      ASSERT_FALSE(h.runFrames(framesOf(0.5))) << h.firstDifference.describe();
    }
  }
}

}  // namespace

}  // namespace SafeboxGunsLockstepTest
