// The bolts and the beams in a solo game: fired on the server at the ship,
// each has the same UID and start on the client, the server's hits reach the
// client as impacts, the beams end on both sides with their life, and the
// replicated worlds are alike after every net tick.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bullets/BulletBolt.h"
#include "bullets/BulletBoltDouble.h"
#include "bullets/BulletElectricityArc.h"
#include "bullets/BulletForceField.h"
#include "bullets/BulletTaper.h"
#include "fx/EffectHooks.h"
#include "rpc/BulletElectricityArcRPCTable.h"
#include "rpc/BulletRPCTable.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/QelObjectRef.h"

namespace BoltAndBeamLockstepTest {

constexpr float kPi = 3.1415927f;

struct Fired {
  std::vector<int32_t> bolts, beams;
};

// The test shooter: the firer's sequence for each bolt variant and for a
// tapered beam, a force field and an electric arc, all at the solo ship.
Fired fireAtTheShip(GameSessionHarness& h) {
  Fired fired;
  h.asServer([&] {
    GameWorld* gc = h.serverRoot()->getGameWorld();
    ASSERT_NE(gc, nullptr);
    PlayerObject* ship = PlayerObject::of(h.serverRoot()->findSoloPlayerInfo());
    ASSERT_NE(ship, nullptr);
    auto* sphere = static_cast<HitSphere*>(ship->hitSpheres.pFirstChild);
    ASSERT_NE(sphere, nullptr);
    gc->playerHitSphereList.addChild(new QelObjectRef(sphere));
    const V3 s = ship->position;
    auto fire = [&](Bullet* b, const std::function<void()>& launch, std::vector<int32_t>& into) {
      h.serverRole().registerObject(b);
      launch();
      b->sendNetPostReplicate();
      b->sendNetPostReplicateLate();
      gc->enemyBulletLayer->sendAddChild(b);
      into.push_back(b->objectUID);
    };
    BulletBolt* bolts[] = {new BulletBolt3(), new BulletBolt4(), new BulletBolt5()};
    for (int i = 0; i < 3; ++i) {
      BulletBolt* b = bolts[i];
      fire(b, [&] { b->launch(V3{s.x + 200, s.y + 2.0f * float(i), 5}, kPi, 128, 0.75f, 0xFFFF00FF); }, fired.bolts);
    }
    BulletBoltDouble* doubles[] = {new BulletBoltDouble1(), new BulletBoltDouble2()};
    for (int i = 0; i < 2; ++i) {
      BulletBoltDouble* b = doubles[i];
      fire(b, [&] { b->launchDouble(V3{s.x - 200, s.y - 2.0f * float(i), 0}, 0, 150, 1, 0xFF00FFFF, 0xFFFFFFFF); },
           fired.bolts);
    }
    auto* taper = new BulletTaper1();
    fire(taper, [&] { taper->launch(gc, V3{s.x + 300, s.y, 0}, kPi, 0.3f, 0.5, 0.25); }, fired.beams);
    auto* field = new BulletForceField1();
    fire(field, [&] { field->launch(gc, V3{s.x, s.y + 150, 0}, 200, 0.5, 0.25); }, fired.beams);
    auto* arc = new BulletElectricityArc1();
    fire(arc, [&] { RPC_BulletElectricityArc_launch::call(arc, gc, V3{s.x + 300, s.y, 0}, kPi, 0.5f, 0.25f); },
         fired.beams);
  });
  return fired;
}

TEST(BoltAndBeamLockstep, BoltsAndBeamsFiredAtTheShipRunAlikeOnServerAndClient) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  ProjectileSheets sheets;
  const Fired fired = fireAtTheShip(h);
  ASSERT_EQ(fired.bolts.size(), 5u);
  ASSERT_EQ(fired.beams.size(), 3u);
  int32_t hitsSent = 0, impactsSent = 0;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      if (h.runFrames(1)) return true;
      hitsSent += h.serverRole().rpcCountLast[RPC_Bullet_hitTarget::staticClass()->index];
      impactsSent += h.serverRole().rpcCountLast[RPC_Bullet_impact::staticClass()->index];
    }
    return false;
  };
  ASSERT_FALSE(run(1)) << h.firstDifference.describe();
  // The same UID and the same start on the client, z 0 on both.
  for (const auto& uids : {fired.bolts, fired.beams}) {
    for (int32_t uid : uids) {
      auto* server = h.onServer<Bullet>(uid);
      auto* client = h.onClient<Bullet>(0, uid);
      ASSERT_NE(server, nullptr) << uid;
      ASSERT_NE(client, nullptr) << uid;
      EXPECT_EQ(client->getClass(), server->getClass()) << uid;
      EXPECT_EQ(client->position, server->position) << uid;
      EXPECT_EQ(client->position.z, 0.0f) << uid;
      EXPECT_EQ(client->heading, server->heading) << uid;
      EXPECT_EQ(client->scale.x, server->scale.x) << uid;
    }
  }
  EXPECT_EQ(h.onClient<BulletBolt>(0, fired.bolts[0])->boltScale, 0.75f);
  // 1.7 seconds: the bolts have met the ship and are gone on both sides; the
  // beams live on.
  ASSERT_FALSE(run(100)) << h.firstDifference.describe();
  for (int32_t uid : fired.bolts) {
    EXPECT_EQ(h.onServer<Bullet>(uid), nullptr) << uid;
    EXPECT_EQ(h.onClient<Bullet>(0, uid), nullptr) << uid;
  }
  for (int32_t uid : fired.beams) EXPECT_NE(h.onClient<Bullet>(0, uid), nullptr) << uid;
  // Two seconds of life: by then every beam has ended on both sides, having
  // hit the ship in its hold again and again.
  ASSERT_FALSE(run(30)) << h.firstDifference.describe();
  for (int32_t uid : fired.beams) {
    EXPECT_EQ(h.onServer<Bullet>(uid), nullptr) << uid;
    EXPECT_EQ(h.onClient<Bullet>(0, uid), nullptr) << uid;
  }
  EXPECT_GT(hitsSent, 5 + 3 * 10);
  // The hits travel; the impacts they make on each side do not.
  EXPECT_EQ(impactsSent, 0);
}

}  // namespace BoltAndBeamLockstepTest
