// The grenade on a solo game's server: its throw into the upper half-plane
// at 100 to 300, the edge and floor rules with the calls they send (a slow
// floor bounce explodes, one at exactly 100 bounces on; a grenade beyond an
// edge that already moves back is left alone; a floor explosion sends
// nothing more in its tick, even beside a ship), and a blast that hits the
// first ship sphere within 80 alone and ends the grenade, hit or not.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bullets/BulletGrenade.h"
#include "object/RPCCall.h"
#include "object/RoleRecorder.h"
#include "rpc/BulletGrenadeRPCTable.h"
#include "support/game/BulletTarget.h"
#include "game/SoloServerFixture.h"
#include "world/GameWorld.h"

namespace BulletGrenadeTest {

namespace {

constexpr double kStep = 1.0 / 60;

// The grenade's own calls that the server makes.
struct GrenadeCalls : RoleRecorder {
  void onRegister(const QelBase&) override {}
  void onCall(RPC& call) override {
    if (dynamic_cast<RPC_BulletGrenade_setMotion*>(&call)) ++setMotions;
    if (dynamic_cast<RPC_BulletGrenade_explode*>(&call)) ++explodes;
  }
  void onDraw(bool, double, double) override {}
  void onSent(const ClassInfo&) override {}
  int setMotions = 0;
  int explodes = 0;
};

struct GrenadeFixture : SoloServerFixture {
  // One tick of a grenade without gravity from the place at the velocity,
  // with the calls it makes.
  GrenadeCalls tickFrom(BulletGrenade& g, V3 at, V3 velocity) {
    GrenadeCalls calls;
    server([&] {
      g.gravity = V3{};
      g.position = at;
      g.velocity = velocity;
      g.updateXform();
      h.serverRole().traceRecorder = &calls;
      g.tick(0.0, kStep);
      h.serverRole().traceRecorder = nullptr;
    });
    return calls;
  }
};

TEST_F(GrenadeFixture, TheThrowGoesUpwardAtOneToThreeHundred) {
  server([&] {
    for (int i = 0; i < 20; ++i) {
      BulletGrenade& g = make<BulletGrenade>();
      RPC_BulletGrenade_launch::call(&g, V3(10.0f, 20.0f, 5.0f));
      EXPECT_EQ(g.position, (V3{10.0f, 20.0f, 0.0f}));
      const float speed = std::hypot(g.velocity.x, g.velocity.y);
      EXPECT_GE(speed, 100.0f - 1e-3f);
      EXPECT_LT(speed, 300.0f + 1e-3f);
      EXPECT_GE(g.velocity.y, 0.0f);
      EXPECT_EQ(g.velocity.z, 0.0f);
    }
  });
}

TEST_F(GrenadeFixture, TheEdgeAndFloorRulesTurnBounceOrExplodeAndSendOnlyWhatChanged) {
  BulletTarget& far = make<BulletTarget>(V3{0.0f, 1000.0f, 0.0f}, 10.0f);
  server([&] { listPlayerSpheres(*gc, {far.sphere}); });
  const GameWorld::Rect r = gc->visibleRect;
  const float floor = BulletGrenade::floorOf(*gc);
  const float air = 0.5f * (r.top + floor);
  const struct Case {
    const char* what;
    V3 at, velocity;
    bool bDead;
    int setMotions, explodes;
    V3 after;  // the velocity afterwards
  } cases[] = {
      {"left of L moving right: left alone", {r.left - 50.0f, air, 0.0f}, {100.0f, 0.0f, 0.0f}, false, 0, 0, {100.0f, 0.0f, 0.0f}},
      {"right of R moving left: left alone", {r.right + 50.0f, air, 0.0f}, {-100.0f, 0.0f, 0.0f}, false, 0, 0, {-100.0f, 0.0f, 0.0f}},
      {"left of L moving left: turned", {r.left - 1.0f, air, 0.0f}, {-100.0f, 0.0f, 0.0f}, false, 1, 0, {100.0f, 0.0f, 0.0f}},
      {"right of R moving right: turned", {r.right + 1.0f, air, 0.0f}, {100.0f, 0.0f, 0.0f}, false, 1, 0, {-100.0f, 0.0f, 0.0f}},
      {"floor at 100: bounces on at 50", {0.0f, floor + 1.0f, 0.0f}, {40.0f, -100.0f, 0.0f}, false, 1, 0, {20.0f, 50.0f, 0.0f}},
      {"floor at 99: explodes", {0.0f, floor + 1.0f, 0.0f}, {0.0f, -99.0f, 0.0f}, true, 0, 1, {0.0f, 49.5f, 0.0f}},
      {"above the floor: flies on", {0.0f, floor + 10.0f, 0.0f}, {0.0f, -99.0f, 0.0f}, false, 0, 0, {0.0f, -99.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    BulletGrenade& g = make<BulletGrenade>();
    const GrenadeCalls calls = tickFrom(g, c.at, c.velocity);
    EXPECT_EQ(g.bDead, c.bDead) << c.what;
    EXPECT_EQ(calls.setMotions, c.setMotions) << c.what;
    EXPECT_EQ(calls.explodes, c.explodes) << c.what;
    EXPECT_EQ(g.velocity, c.after) << c.what;
  }
  EXPECT_TRUE(far.hits.empty());
}

TEST_F(GrenadeFixture, AFloorExplosionBesideAShipSendsNothingMoreAndHitsItOnce) {
  const float floor = BulletGrenade::floorOf(*gc);
  BulletTarget& ship = make<BulletTarget>(V3{0.0f, floor, 0.0f}, 10.0f);
  server([&] { listPlayerSpheres(*gc, {ship.sphere}); });
  BulletGrenade& g = make<BulletGrenade>();
  const GrenadeCalls calls = tickFrom(g, {0.0f, floor + 1.0f, 0.0f}, {0.0f, -60.0f, 0.0f});
  EXPECT_TRUE(g.bDead);
  EXPECT_EQ(calls.explodes, 1) << "no second explosion for the ship within 10";
  EXPECT_EQ(calls.setMotions, 0);
  EXPECT_EQ(ship.hits.size(), 1u) << "the blast's hit";
}

TEST_F(GrenadeFixture, TheBlastHitsTheFirstSphereWithinEightyAloneAndEndsTheGrenadeEitherWay) {
  BulletTarget& beyond = make<BulletTarget>(V3{0.0f, 300.0f, 0.0f}, 10.0f);
  BulletTarget& first = make<BulletTarget>(V3{50.0f, 200.0f, 0.0f}, 10.0f);
  BulletTarget& second = make<BulletTarget>(V3{-50.0f, 200.0f, 0.0f}, 10.0f);
  server([&] { listPlayerSpheres(*gc, {beyond.sphere, first.sphere, second.sphere}); });
  BulletGrenade& g = make<BulletGrenade>();
  server([&] { g.explode(V3(0.0f, 200.0f, 0.0f)); });
  EXPECT_TRUE(g.bDead);
  EXPECT_TRUE(beyond.hits.empty()) << "100 away";
  EXPECT_EQ(first.hits.size(), 1u);
  EXPECT_TRUE(second.hits.empty()) << "one sphere at most";
  // Nothing within reach: the grenade ends all the same.
  BulletGrenade& lone = make<BulletGrenade>();
  server([&] { lone.explode(V3(0.0f, -200.0f, 0.0f)); });
  EXPECT_TRUE(lone.bDead);
  // A ship's sphere within 10 of the flight sets the grenade off.
  BulletGrenade& touching = make<BulletGrenade>();
  const GrenadeCalls calls = tickFrom(touching, {0.0f, 290.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(calls.explodes, 1);
  EXPECT_TRUE(touching.bDead);
  EXPECT_EQ(beyond.hits.size(), 1u);
}

}  // namespace

}  // namespace BulletGrenadeTest
