// The beam weapons (Lightning Fryer, Plasma Rifle, Positron Stream) and their
// outlets in a solo game with one client: the server's trace over a table of
// test spheres (nearest live one in the sector, obstacles that block or not,
// the muzzle inside an obstacle, equal distances, a contact point off screen,
// dead owners, a kill that moves the beam on), the outlets of the levels with
// their damage, the trigger held for a second, the beam on and off on both
// sides with the target sent only when it changes, the looks that only the
// machines showing the game have, a peer's bad set-up or target refused, and
// an owner between lives that traces nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "bullets/BeamVisual.h"
#include "bullets/OutletBeam.h"
#include "bullets/OutletContinuous.h"
#include "bullets/OutletLightning.h"
#include "bullets/OutletPlasma.h"
#include "fx/EffectHooks.h"
#include "fx/ParticleGroup.h"
#include "object/RPCCall.h"
#include "rpc/OutletsRPCTable.h"
#include "support/game/BulletTarget.h"
#include "support/game/RefusingRole.h"
#include "support/game/RegisteredObjects.h"
#include "weapons/WeaponContinuous.h"
#include "world/HitSphere.h"
#include "SoloShipSession.h"

namespace ContinuousWeaponsTest {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kStep = 1.0 / 60;

// A target that dies of its first hit.
struct LethalTarget : BulletTarget {
  using BulletTarget::BulletTarget;
  int32_t damage(GameObject* attacker, int32_t amount, uint32_t flags, bool capped, V3 at,
                 HitSphere* sphere) override {
    BulletTarget::damage(attacker, amount, flags, capped, at, sphere);
    bDead = true;
    return amount;
  }
};

std::vector<OutletContinuous*> outletsOf(Weapon* weapon) {
  std::vector<OutletContinuous*> out;
  for (BasicLink* c = weapon ? weapon->pFirstChild : nullptr; c; c = c->pNext)
    if (auto* o = dynamic_cast<OutletContinuous*>(static_cast<QelBase*>(c))) out.push_back(o);
  return out;
}

size_t glintsIn(MyRootObject* root) {
  size_t n = 0;
  for (BasicLink* c = root->getGameWorld()->effectLayer->pFirstChild; c; c = c->pNext)
    n += dynamic_cast<ParticleGroup*>(static_cast<QelBase*>(c)) != nullptr;
  return n;
}

struct BeamSession : SoloShipSession {
  void TearDown() override { objects.reset(); }
  // The ship's weapon of the type at the level, settled on both sides.
  void arm(int32_t type, int32_t level) {
    h.asServer([&] { ship->setWeapon(type, level); });
    ASSERT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  }
  // A place from the outlet's muzzle: ahead along its heading, to its left.
  V3 from(const OutletContinuous& o, float ahead, float left) const {
    const V3 m = ship->local2world(o.position);
    const float a = o.heading;
    return V3(m.x + ahead * std::cos(a) - left * std::sin(a), m.y + ahead * std::sin(a) + left * std::cos(a), 0.0f);
  }
  template <class T = BulletTarget>
  BulletTarget& target(const OutletContinuous& o, float ahead, float left, float radius, bool bObstacle = false) {
    return place<T>(from(o, ahead, left), radius, bObstacle);
  }
  template <class T = BulletTarget>
  BulletTarget& place(V3 at, float radius, bool bObstacle = false) {
    BulletTarget& t = objects->make<T>(at, radius);
    t.sphere->bObstacle = bObstacle;
    return t;
  }
  // Only these spheres listed, all on screen, in a field of half size around
  // the muzzle.
  void listOnly(const OutletContinuous& o, const std::vector<BulletTarget*>& targets, float half = 2000.0f) {
    std::vector<HitSphere*> spheres;
    for (BulletTarget* t : targets) spheres.push_back(t->sphere);
    GameWorld& gc = *h.serverRoot()->getGameWorld();
    listEnemySpheres(gc, spheres);
    for (HitSphere* s : spheres) s->bOnScreen = true;
    const V3 m = ship->local2world(o.position);
    gc.visibleRect = GameWorld::Rect{m.x - half, m.y + half, m.x + half, m.y - half};
  }

  std::unique_ptr<RegisteredObjects> objects = std::make_unique<RegisteredObjects>(h);
};

// Which of the spheres a trace hits (-1 none), for a table of layouts in
// front of the Positron Stream's outlet (sector pi / 8, damage 200).
TEST_F(BeamSession, TheTraceHitsTheNearestLiveSphereInTheSectorOnceUnlessAnObstacleBlocksIt) {
  struct Sphere {
    float ahead, left, radius;
    bool bObstacle = false, bDead = false, bLethal = false;
  };
  const struct Case {
    const char* what;
    std::vector<Sphere> spheres;
    int hit;
    int retarget = -2;  // the target after the trace when it is not the hit one
    float field = 2000.0f;
  } cases[] = {
      {"nearest of two", {{200, 0, 5}, {100, 0, 5}}, 1},
      {"outside the sector", {{100, 50, 5}}, -1},
      {"obstacle on the line", {{200, 0, 5}, {100, 0, 10, true}}, 1},
      {"obstacle beside the line", {{200, 0, 5}, {100, 12, 10, true}}, 0},
      {"obstacle beyond the target", {{100, 0, 5}, {200, 0, 10, true}}, 0},
      {"muzzle inside an obstacle", {{100, 0, 5}, {5, 0, 20, true}}, 1},
      {"equal distances", {{100, 5, 5}, {100, -5, 5}}, 0},
      {"equal distances swapped", {{100, -5, 5}, {100, 5, 5}}, 0},
      {"contact point off screen", {{150, 0, 5}}, -1, -2, 50.0f},
      {"dead owner", {{100, 0, 5, false, true}, {150, 0, 5}}, 1},
      {"kill", {{100, 0, 5, false, false, true}, {150, 0, 5}}, 0, 1},
  };
  arm(9, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.asServer([&] {
      OutletContinuous& o = *outletsOf(serverWeapon()).at(0);
      o.local_setFiring(false);
      std::vector<BulletTarget*> targets;
      for (const Sphere& s : c.spheres) {
        BulletTarget& t = s.bLethal ? target<LethalTarget>(o, s.ahead, s.left, s.radius, s.bObstacle)
                                    : target(o, s.ahead, s.left, s.radius, s.bObstacle);
        t.bDead = s.bDead;
        targets.push_back(&t);
      }
      listOnly(o, targets, c.field);
      GameWorld& gc = *h.serverRoot()->getGameWorld();
      const int32_t fired = gc.waveStats.shotsFired;
      o.server_onFire(true);
      EXPECT_EQ(gc.waveStats.shotsFired, fired + 1);
      for (size_t k = 0; k < targets.size(); ++k) {
        ASSERT_EQ(targets[k]->hits.size(), int(k) == c.hit ? 1u : 0u) << k;
        if (int(k) == c.hit) {
          EXPECT_EQ(targets[k]->hits[0].amount, 200);
        }
      }
      const int expectedTarget = c.retarget != -2 ? c.retarget : c.hit;
      EXPECT_EQ(o.target.get(), expectedTarget >= 0 ? targets[size_t(expectedTarget)]->sphere : nullptr);
      // The trace without damage hits nothing.
      o.server_onFire(false);
      EXPECT_EQ(gc.waveStats.shotsFired, fired + 1);
      for (size_t k = 0; k < targets.size(); ++k) EXPECT_LE(targets[k]->hits.size(), 1u) << k;
      listEnemySpheres(gc, {});
    });
  }
}

TEST_F(BeamSession, TheLevelsGiveTheTablesOutletsAndASphereInBothLightningSectorsTakesBoth) {
  const struct Case {
    int32_t type, level;
    std::vector<WeaponContinuous::OutletPlace> outlets;
    float width;
  } cases[] = {
      {4, 5, {{20, 0, 0, kPi / 16, 390, 1.0f}}, 1.0f},
      {4, 6, {{10, -10, -kPi / 32, kPi / 16, 245, 0.6f}, {10, 10, kPi / 32, kPi / 16, 245, 0.6f}}, 0.6f},
      {4, 20,
       {{20, 0, 0, kPi / 16, 500, 1.0f}, {-15, -18, -kPi / 32, kPi / 16, 500, 1.0f},
        {-15, 18, kPi / 32, kPi / 16, 500, 1.0f}},
       1.0f},
      {5, 0, {{20, 0, 0, kPi / 8, 200, 0.3f}}, 0.3f},
      {5, 20, {{20, 0, 0, kPi / 8, 1600, 1.25f}}, 1.25f},
      {9, 0, {{20, 0, 0, kPi / 8, 200, 0.3f}}, 1.0f},
      {9, 15, {{20, 0, 0, kPi / 8, 600, 1.0f}}, 1.0f},
      {9, 20, {{20, 0, 0, kPi / 8, 650, 1.1f}}, 1.0f},
      {9, -1, {}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " level " << c.level);
    arm(c.type, c.level);
    for (Weapon* weapon : {serverWeapon(), clientWeapon()}) {
      const std::vector<OutletContinuous*> outlets = outletsOf(weapon);
      ASSERT_EQ(outlets.size(), c.outlets.size());
      for (size_t k = 0; k < outlets.size(); ++k) {
        const OutletContinuous& o = *outlets[k];
        const WeaponContinuous::OutletPlace& want = c.outlets[k];
        EXPECT_EQ(o.position, (V3{want.x, want.y, 0})) << k;
        EXPECT_EQ(o.angleOffset, want.angleOffset) << k;
        EXPECT_EQ(o.sectorAngle, want.sectorAngle) << k;
        EXPECT_EQ(o.damage, want.damage) << k;
        EXPECT_EQ(o.intensity, want.intensity) << k;
        EXPECT_EQ(o.getPlayerOwner()->objectUID, player->objectUID) << k;
      }
    }
    // Fired on the client, each beam's width scale is the strength, or 1 for
    // the Positron Stream.
    h.script(0).at(h.frames + 1).keyDown(0x39);
    ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
    for (OutletContinuous* o : outletsOf(clientWeapon())) {
      ASSERT_NE(o->beamVisual, nullptr);
      EXPECT_FALSE(o->beamVisual->bNoRender);
      EXPECT_EQ(o->beamVisual->scale.y, c.width);
    }
    h.script(0).at(h.frames + 1).keyUp(0x39);
    ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  }
  // A sphere inside both sectors of level 6 takes 245 from each.
  arm(4, 6);
  h.asServer([&] {
    const std::vector<OutletContinuous*> outlets = outletsOf(serverWeapon());
    BulletTarget& t = place(ship->local2world(V3{100, 0, 0}), 20);
    listOnly(*outlets[0], {&t});
    static_cast<WeaponContinuous*>(serverWeapon())->fire();
    ASSERT_EQ(t.hits.size(), 2u);
    EXPECT_EQ(t.hits[0].amount + t.hits[1].amount, 490);
    EXPECT_EQ(t.hits[0].flags, 4u);
  });
}

TEST_F(BeamSession, APositronStreamHeldForASecondTracesAboutTenTimesAndBelowZeroOnlyKicksAndHeats) {
  arm(9, 0);
  GameWorld& gc = *h.serverRoot()->getGameWorld();
  const int32_t fired = gc.waveStats.shotsFired;
  h.script(0).at(h.frames + 1).keyDown(0x39).at(h.frames + 61).keyUp(0x39);
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  // Held: every beam on, on both sides.
  for (Weapon* weapon : {serverWeapon(), clientWeapon()})
    for (OutletContinuous* o : outletsOf(weapon)) EXPECT_TRUE(o->bFiring);
  ASSERT_FALSE(h.runFrames(32)) << h.firstDifference.describe();
  // One trace every 0.1 s, each counted as a shot fired.
  EXPECT_GE(gc.waveStats.shotsFired - fired, 9);
  EXPECT_LE(gc.waveStats.shotsFired - fired, 11);
  // Released (the client's input reaches the server a few frames on): every
  // beam off on both sides.
  ASSERT_FALSE(h.runFrames(6)) << h.firstDifference.describe();
  for (Weapon* weapon : {serverWeapon(), clientWeapon()})
    for (OutletContinuous* o : outletsOf(weapon)) {
      EXPECT_FALSE(o->bFiring);
      EXPECT_EQ(o->target.get(), nullptr);
    }
  EXPECT_TRUE(outletsOf(clientWeapon()).at(0)->beamVisual->bNoRender);

  arm(9, -1);
  EXPECT_TRUE(outletsOf(serverWeapon()).empty());
  EXPECT_TRUE(outletsOf(clientWeapon()).empty());
  const float heat = ship->getHeat();
  h.script(0).at(h.frames + 1).keyDown(0x39).at(h.frames + 10).keyUp(0x39);
  ASSERT_FALSE(h.runFrames(12)) << h.firstDifference.describe();
  EXPECT_LT(ship->getHeat(), heat);
  // A shot kicks the ship by -8, where the ship fires.
  float kick = 0.0f;
  h.asServer([&] {
    inTick->step = [&] {
      serverWeapon()->fire();
      kick = ship->headingOffset.value;
      inTick->step = nullptr;
    };
  });
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_EQ(kick, -8.0f);
}

TEST_F(BeamSession, TheTargetIsSentOnlyOnAChangeAndOnlyTheShowingSideHasLooksAndGlints) {
  arm(5, 0);
  OutletContinuous* server = outletsOf(serverWeapon()).at(0);
  OutletContinuous* client = outletsOf(clientWeapon()).at(0);
  // The server's copy has no visual children and no sound.
  EXPECT_EQ(server->beamVisual, nullptr);
  EXPECT_EQ(server->startFlare, nullptr);
  EXPECT_EQ(server->pFirstChild, nullptr);
  EXPECT_EQ(server->soundSlot.pChannel, nullptr);
  ASSERT_NE(client->beamVisual, nullptr);
  ASSERT_NE(client->endFlare, nullptr);
  // On and off reach the client; off hides the beam and clears the target.
  for (bool on : {true, false}) {
    h.asServer([&] { server->setFiring(on); });
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    EXPECT_EQ(client->bFiring, on);
    EXPECT_EQ(client->beamVisual->bNoRender, !on);
    EXPECT_EQ(client->target.get(), nullptr);
  }
  // An impact on the client shows two glints from detail 1, none at 0.
  for (int detail : {1, 0}) {
    SCOPED_TRACE(detail);
    EffectHooks::detailSetting = detail == 0 ? +[] { return 0; } : nullptr;
    const size_t shown = glintsIn(h.clientRoot(0));
    h.asClient(0, [&] { client->local_impact(nullptr, client->position); });
    EXPECT_EQ(glintsIn(h.clientRoot(0)), shown + (detail == 0 ? 0u : 1u));
  }
  EffectHooks::detailSetting = nullptr;
  h.asServer([&] {
    server->setFiring(true);
    BulletTarget& t = target(*server, 120, 0, 10);
    listOnly(*server, {&t});
    int32_t& sent = h.serverRole().rpcCount[RPC_OutletContinuous_setTarget::staticClass()->index];
    const int32_t before = sent;
    server->server_onFire(true);
    EXPECT_EQ(server->target.get(), t.sphere);
    EXPECT_EQ(sent, before + 1);
    server->server_onFire(true);
    server->server_onFire(true);
    EXPECT_EQ(t.hits.size(), 3u);
    EXPECT_EQ(sent, before + 1);
    EXPECT_EQ(glintsIn(h.serverRoot()), 0u);
    // Lost: sent once more.
    listEnemySpheres(*h.serverRoot()->getGameWorld(), {});
    server->server_onFire(true);
    EXPECT_EQ(server->target.get(), nullptr);
    EXPECT_EQ(sent, before + 2);
  });
}

TEST_F(BeamSession, APeersBadSetUpOrTargetIsRefusedAndAnOwnerWithoutAShipTracesNothing) {
  arm(4, 0);
  OutletContinuous* o = outletsOf(serverWeapon()).at(0);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct Case {
    const char* what;
    QelBase* owner;
    float x, offset, sector;
    int32_t damage;
    float strength;
    bool bAccepted;
  } cases[] = {
      {"sound", player, 20, 0, kPi / 8, 100, 1, true},
      {"full circle", player, 20, 0, 2 * kPi, 0, 1, true},
      {"no owner", nullptr, 20, 0, kPi / 8, 100, 1, false},
      {"owner no player record", o, 20, 0, kPi / 8, 100, 1, false},
      {"mount not finite", player, nan, 0, kPi / 8, 100, 1, false},
      {"offset not finite", player, 20, inf, kPi / 8, 100, 1, false},
      {"sector below 0", player, 20, 0, -0.01f, 100, 1, false},
      {"sector above 2 pi", player, 20, 0, 6.5f, 100, 1, false},
      {"sector not finite", player, 20, 0, nan, 100, 1, false},
      {"negative damage", player, 20, 0, kPi / 8, -1, 1, false},
      {"strength not finite", player, 20, 0, kPi / 8, 100, nan, false},
  };
  RPC_OutletContinuous_setup call;
  call.target = o;
  for (const Case& c : cases) {
    call.args = {c.owner, V3{c.x, 0, 0}, c.offset, c.sector, c.damage, c.strength};
    UString why;
    EXPECT_EQ(call.isAcceptable(why), c.bAccepted) << c.what;
  }
  // A target that is no hit sphere is refused and changes nothing.
  {
    RefusingRole refusing;
    o->local_setTarget(player);
    EXPECT_EQ(refusing.rejected, 1);
    EXPECT_EQ(o->target.get(), nullptr);
    EXPECT_FALSE(o->bFiring);
  }
  // Between lives the owner has no ship: no trace, no count, and the tick
  // leaves the outlet where it was.
  h.asServer([&] {
    PlayerInfo shipless;
    auto* lone = new OutletLightning();
    lone->local_setup(&shipless, V3{20, 0, 0}, 0.0f, kPi / 16, 100, 1.0f);
    lone->local_setFiring(true);
    BulletTarget& t = target(*o, 100, 0, 10);
    listOnly(*o, {&t});
    GameWorld& gc = *h.serverRoot()->getGameWorld();
    const int32_t fired = gc.waveStats.shotsFired;
    lone->server_onFire(true);
    lone->tick(0.0, kStep);
    EXPECT_EQ(gc.waveStats.shotsFired, fired);
    EXPECT_TRUE(t.hits.empty());
    EXPECT_EQ(lone->heading, 0.0f);
    delete lone;
    listEnemySpheres(gc, {});
  });
}

}  // namespace

}  // namespace ContinuousWeaponsTest
