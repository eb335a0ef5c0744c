// The four gun satellites in a LAN game with one remote client: each kind
// spawned, caught into the ship's dock and fired out with the satellite-fire
// key, the client compared with the server field by field after every net
// tick, until the dock is empty on both sides.
#include <gtest/gtest.h>

#include "object/ChildIterator.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "ship/Satellite.h"
#include "ship/SatelliteGun.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/InTick.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/StubWave.h"
#include "session/MyRootObject.h"
#include "world/GameServices.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace GunSatellitesLockstepTest {

namespace {

// One frame per net tick: a LAN server sends its calls at each net tick, so
// between ticks what it makes (a satellite's shot) would reach the client a
// frame or two late.
constexpr double kStep = 0.05;
int framesOf(double seconds) { return int(seconds / kStep + 0.5); }

TEST(GunSatellitesLockstep, EachKindDockedAndFiredOutRunsAlikeOnALanClient) {
  StubWaves stubs{1000.0};
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = kStep});
  // The dock's skin is the drawing machine's own: the host draws its docks.
  h.comparer.ignoredOfClass[Dock::staticClass()] = {"pSkin"};
  h.start();
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  PlayerInfo* player = firstPlayer(h.serverRoot());
  ASSERT_TRUE(server && player);
  PlayerObject* ship = PlayerObject::of(player);
  ASSERT_NE(ship, nullptr);
  // The catch runs inside the server's world tick, where the docking aid catches.
  InTick* inTick = nullptr;
  h.asServer([&] { server->satelliteLayer->addChild(inTick = new InTick()); });
  const int key = GameServices::get().inputSettings().keys[GameServices::InputSettings::SATELLITE_FIRE][0];
  for (int32_t type = 0; type < Satellite::kTypes; ++type) {
    SCOPED_TRACE(type);
    Satellite* s = nullptr;
    h.asServer([&] {
      s = Satellite::createSpawned(type, ship->position + V3(0.0f, 120.0f, 0.0f));
      // At rest where it is caught.
      s->setMotion(s->position, V3());
      s->sendNetPostReplicate();
      s->sendNetPostReplicateLate();
      server->satelliteLayer->sendAddChild(s);
    });
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    Dock* dock = nullptr;
    for (ChildIterator it(ship->docks.get(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd && !dock; it.step())
      if (auto* d = dynamic_cast<Dock*>(it.get<QelBase>()); d && d->isFreeFor(s)) dock = d;
    ASSERT_NE(dock, nullptr);
    h.asServer([&] {
      server->satelliteLayer->removeChild(inTick);
      server->satelliteLayer->addChild(inTick);
    });
    inTick->step = [&] { dock->setSatellite(s); };
    ASSERT_FALSE(h.runFrames(framesOf(70.0 / 60))) << h.firstDifference.describe();
    const int32_t uid = s->objectUID;
    ASSERT_NE(h.onClient<Satellite>(0, uid), nullptr);
    // The key held, let go and pressed again, so that the rocket fires all three.
    int frames = 0;
    while (dock->getSatellite() && frames < framesOf(30.0)) {
      h.script(0).at(h.frames + 1).keyDown(key);
      ASSERT_FALSE(h.runFrames(framesOf(200.0 / 60))) << h.firstDifference.describe();
      h.script(0).at(h.frames + 1).keyUp(key);
      ASSERT_FALSE(h.runFrames(framesOf(20.0 / 60))) << h.firstDifference.describe();
      frames += framesOf(220.0 / 60);
    }
    EXPECT_EQ(dock->getSatellite(), nullptr) << "fired out";
    ASSERT_FALSE(h.runFrames(framesOf(10.0 / 60))) << h.firstDifference.describe();
    EXPECT_EQ(h.onServer<Satellite>(uid), nullptr);
    EXPECT_EQ(h.onClient<Satellite>(0, uid), nullptr);
    ASSERT_FALSE(h.compare()) << h.compare().describe();
  }
}

} // namespace

}  // namespace GunSatellitesLockstepTest
