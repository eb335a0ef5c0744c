// The enemy projectiles in a solo game: fired on the server at the ship,
// flown by every copy, the server's hits reaching the client, and the
// replicated worlds alike after every net tick.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "bullets/BulletDroppings.h"
#include "bullets/BulletEnergyBall.h"
#include "bullets/BulletPollen.h"
#include "bullets/BulletRamboKnife.h"
#include "bullets/BulletTorpedo.h"
#include "fx/EffectHooks.h"
#include "rpc/BulletRPCTable.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/ProjectileSheets.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/QelObjectRef.h"

namespace ProjectileLockstepTest {

namespace {

constexpr float kPi = 3.1415927f;

// Fires the projectiles at the solo ship from the server, each with the
// firer's sequence; the UIDs of those that end at their impact and of the
// others.
void fireAtTheShip(GameSessionHarness& h, bool bPollen, std::vector<int32_t>& ended, std::vector<int32_t>& ball) {
  h.asServer([&] {
    GameWorld* gc = h.serverRoot()->getGameWorld();
    ASSERT_NE(gc, nullptr);
    PlayerObject* ship = PlayerObject::of(h.serverRoot()->findSoloPlayerInfo());
    ASSERT_NE(ship, nullptr);
    auto* sphere = static_cast<HitSphere*>(ship->hitSpheres.pFirstChild);
    ASSERT_NE(sphere, nullptr);
    gc->playerHitSphereList.addChild(new QelObjectRef(sphere));
    const V3 s = ship->position;
    // The firer's sequence: a new bullet registered and put into the layer,
    // launched, then the two post-spawn notifications.
    auto fire = [&](Bullet* b, const std::function<void()>& launch, std::vector<int32_t>& into) {
      h.serverRole().registerObject(b);
      gc->enemyBulletLayer->sendAddChild(b);
      launch();
      b->sendNetPostReplicate();
      b->sendNetPostReplicateLate();
      into.push_back(b->objectUID);
    };
    if (bPollen) {
      auto* p = new BulletPollen();
      fire(p, [&] { p->launch(s.x, s.y + 90, 0, 0); }, ended);
      return;
    }
    auto* d = new BulletDroppings();
    fire(d, [&] { d->launch(s.x + 200, s.y, 0, kPi, 150, 2); }, ended);
    auto* k = new BulletRamboKnife();
    fire(k, [&] { k->launch(s.x + 200, s.y + 4, kPi, 150); }, ended);
    auto* t = new BulletTorpedo();
    fire(t, [&] { t->launch(s.x + 200, s.y - 4, 0, kPi, 100); }, ended);
    auto* e = new BulletEnergyBall();
    fire(e, [&] { e->launch(s.x + 200, s.y, 0, kPi, 400, 0.35f, 0xFFFFFFFF); }, ball);
  });
}

TEST(ProjectileLockstep, EachClassFiredAtTheShipHitsItAlikeOnServerAndClient) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  // The torpedo's bubbles are the client's own effects in the underlay layer,
  // whose state then tells that it has children: at detail 0 there are none.
  h.start();
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  const auto previousDetail = EffectHooks::detailSetting;
  EffectHooks::detailSetting = [] { return 0; };
  ProjectileSheets sheets;
  std::vector<int32_t> ended, ball;
  fireAtTheShip(h, false, ended, ball);
  ASSERT_EQ(ended.size(), 3u);
  // The calls the server sends, frame by frame (a solo server's net tick
  // comes every frame): the hits go out, the impacts they make do not.
  int32_t hitsSent = 0, impactsSent = 0;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      if (h.runFrames(1)) return true;
      hitsSent += h.serverRole().rpcCountLast[RPC_Bullet_hitTarget::staticClass()->index];
      impactsSent += h.serverRole().rpcCountLast[RPC_Bullet_impact::staticClass()->index];
    }
    return false;
  };
  // Half a second: everything still flies on both sides, the ball at its size.
  ASSERT_FALSE(run(30)) << h.firstDifference.describe();
  for (int32_t uid : ended) {
    EXPECT_NE(h.onServer<Bullet>(uid), nullptr) << uid;
    EXPECT_NE(h.onClient<Bullet>(0, uid), nullptr) << uid;
  }
  auto* ballCopy = h.onClient<BulletEnergyBall>(0, ball[0]);
  ASSERT_NE(ballCopy, nullptr);
  EXPECT_EQ(ballCopy->scale.x, h.onServer<BulletEnergyBall>(ball[0])->scale.x);
  EXPECT_NEAR(ballCopy->scale.x, 0.35f, 1e-3f);
  // By three seconds every bullet that ends at its impact has hit the ship
  // (missed, each would still be on screen) and is gone on both sides.
  ASSERT_FALSE(run(150)) << h.firstDifference.describe();
  for (int32_t uid : ended) {
    EXPECT_EQ(h.onServer<Bullet>(uid), nullptr) << uid;
    EXPECT_EQ(h.onClient<Bullet>(0, uid), nullptr) << uid;
  }
  // One hit each, and the ball's in every frame it overlapped the ship.
  EXPECT_GT(hitsSent, 3 + 1);
  EXPECT_EQ(impactsSent, 0);
  // The ball flew on through the ship and has left the play field's view
  // (1,200 to either side at this camera distance) within five.
  ASSERT_FALSE(run(120)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Bullet>(ball[0]), nullptr);
  EXPECT_EQ(h.onClient<Bullet>(0, ball[0]), nullptr);
  EffectHooks::detailSetting = previousDetail;
}

TEST(ProjectileLockstep, PollenSinksOntoTheShipAfterItsFirstSecond) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  // The pollen turns by a spin of each machine's own (a look from the game
  // random generator): its drawn angle, and so its state, differs between
  // the copies. The throw and the wobble come from the session's generator.
  h.ignoredProperties.insert("rotation.z");
  h.ignoredProperties.insert("(state bytes)");
  h.start();
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  ProjectileSheets sheets;
  std::vector<int32_t> pollen, none;
  fireAtTheShip(h, true, pollen, none);
  ASSERT_EQ(pollen.size(), 1u);
  auto* server = h.onServer<BulletPollen>(pollen[0]);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  auto* client = h.onClient<BulletPollen>(0, pollen[0]);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->wobbleRate, server->wobbleRate);
  EXPECT_EQ(client->wobblePhase, server->wobblePhase);
  // 90 above the ship's center with a sphere of 16: in reach after a second
  // and a bit of sinking, but no hit before its first second is over.
  ASSERT_FALSE(h.runFrames(55)) << h.firstDifference.describe();
  EXPECT_NE(h.onServer<Bullet>(pollen[0]), nullptr);
  ASSERT_FALSE(h.runFrames(120)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Bullet>(pollen[0]), nullptr);
  EXPECT_EQ(h.onClient<Bullet>(0, pollen[0]), nullptr);
}

}  // namespace

}  // namespace ProjectileLockstepTest
