// The player's straight shots: the fast guns' streaks (beam test, end,
// removal, the drawn clip, impact flashes) and the ion and neutron bolts
// (acceleration, the strict reach, the order of visibility and test, their
// state and impact effects); the corn shots' pellet.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "base/GameRandom.h"
#include "bullets/BulletCorn.h"
#include "bullets/BulletFast.h"
#include "bullets/BulletGatling.h"
#include "bullets/BulletMachineGun.h"
#include "bullets/BulletMicrogun.h"
#include "bullets/BulletThickLaser.h"
#include "object/ReplicationRole.h"
#include "object/RuntimeClassManager.h"
#include "bullets/BulletHyperGun.h"
#include "bullets/BulletIon.h"
#include "bullets/BulletNeutron.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "fx/ParticleGroup.h"
#include "fx/SparkEffect.h"
#include "fx/SpriteParticle.h"
#include "game/SoloServerFixture.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "gfx/Quad.h"
#include "gfx/ScreenView.h"
#include "object/Packet.h"
#include "support/game/BulletTarget.h"
#include "support/object/PacketTestUtil.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/QelObjectRef.h"
#include "engine/ContextBlender.h"

namespace FastShotTest {

namespace {

constexpr double kStep = 1.0 / 60;

// Shots launched in a frame move from the next; these tests tick them at
// once, so each launch is followed by launchFrame = -1.

// The number of children of a layer that are of the class.
template <class T>
int countOf(QelBase* layer) {
  int n = 0;
  for (BasicLink* c = layer->pFirstChild; c; c = c->pNext) n += dynamic_cast<T*>(static_cast<QelBase*>(c)) != nullptr;
  return n;
}

struct FastShotFixture : SoloServerFixture {
  // A player's hypergun shot at the origin along +x at 1500, always counted
  // visible so that only its own rules end it.
  BulletHyperGun2& fire(float angle = 0.0f) {
    BulletHyperGun2& shot = make<BulletHyperGun2>();
    shot.bSkipVisibility = true;
    shot.launch(player, V3{0, 0, 0}, angle, 1500.0f);
    shot.launchFrame = -1;
    return shot;
  }
};

TEST_F(FastShotFixture, TheStreakHitsTheNearerSphereOnItsTestedPartAndTheEarlierOfATie) {
  server([&] {
    // The streak is 32 long: the tested part reaches 0.8 x 32 back from the head.
    const struct Case {
      const char* what;
      float firstX, secondX;
      int hitIndex;  // -1 none
    } cases[] = {
        {"the nearer of two, listed second", 40.0f, 30.0f, 1},
        {"the nearer of two, listed first", 30.0f, 40.0f, 0},
        {"a tie keeps the earlier", 35.0f, 35.0f, 0},
        {"beyond the head", 60.0f, 70.0f, -1},
    };
    for (const Case& c : cases) {
      BulletTarget& a = make<BulletTarget>(V3{c.firstX, 0, 0}, 2.0f);
      BulletTarget& b = make<BulletTarget>(V3{c.secondX, 0, 0}, 2.0f);
      listEnemySpheres(*gc, {a.sphere, b.sphere});
      BulletHyperGun2& shot = fire();
      // 25 a tick: at 50 after two, the tested part from 24.4 to 50.
      shot.tick(0, 1.0 / 60);
      shot.tick(0, 1.0 / 60);
      const int hits = int(a.hits.size() + b.hits.size());
      EXPECT_EQ(hits, c.hitIndex < 0 ? 0 : 1) << c.what;
      if (c.hitIndex >= 0) {
        BulletTarget& hit = c.hitIndex == 0 ? a : b;
        ASSERT_EQ(hit.hits.size(), 1u) << c.what;
        EXPECT_EQ(hit.hits[0].amount, 150) << c.what;
        // The shot ends where the beam met the sphere and flies on.
        EXPECT_TRUE(shot.bEnded) << c.what;
        EXPECT_NEAR(shot.endDistance, hit.hits[0].at.x, 0.05f) << c.what;
        EXPECT_LT(hit.hits[0].at.x, std::min(c.firstX, c.secondX) + 0.01f) << c.what;
        EXPECT_FALSE(shot.bDead) << c.what;
      }
      shot.bDead = true;
    }
  });
}

TEST_F(FastShotFixture, AYoungShotTestsOnlyFromTheMuzzleToItsHead) {
  server([&] {
    // A sphere just behind the muzzle, within the full tested length of the head.
    BulletTarget& behind = make<BulletTarget>(V3{-6, 0, 0}, 2.0f);
    listEnemySpheres(*gc, {behind.sphere});
    BulletHyperGun2& shot = fire();
    shot.tick(0, 0.01);  // 15 flown
    EXPECT_TRUE(behind.hits.empty());
    EXPECT_FALSE(shot.bEnded);
    // An enemy's shot tests the players' list instead.
    BulletTarget& ahead = make<BulletTarget>(V3{20, 0, 0}, 2.0f);
    BulletHyperGun2& enemyShot = make<BulletHyperGun2>();
    enemyShot.bSkipVisibility = true;
    enemyShot.launch(nullptr, V3{0, 0, 0}, 0.0f, 1500.0f);
    enemyShot.launchFrame = -1;
    EXPECT_FALSE(enemyShot.bPlayerShot);
    listEnemySpheres(*gc, {ahead.sphere});
    listPlayerSpheres(*gc, {});
    enemyShot.tick(0, 0.02);
    EXPECT_TRUE(ahead.hits.empty());
    EXPECT_FALSE(enemyShot.bEnded);
    listPlayerSpheres(*gc, {ahead.sphere});
    enemyShot.tick(0, 0.001);
    EXPECT_EQ(ahead.hits.size(), 1u);
  });
}

TEST_F(FastShotFixture, AnEndedShotTestsNoMoreAndIsRemovedOnceItsTailPassedTheEnd) {
  server([&] {
    BulletTarget& first = make<BulletTarget>(V3{40, 0, 0}, 2.0f);
    listEnemySpheres(*gc, {first.sphere});
    BulletHyperGun2& shot = fire();
    shot.tick(0, 1.0 / 60);
    shot.tick(0, 1.0 / 60);
    ASSERT_TRUE(shot.bEnded);
    const float end = shot.endDistance;
    // A second target ahead on the way is never tested.
    BulletTarget& second = make<BulletTarget>(V3{60, 0, 0}, 2.0f);
    listEnemySpheres(*gc, {first.sphere, second.sphere});
    // Removed once travelled > end + 32 (the streak's length at size 1).
    while (!shot.bDead && shot.travelled < 500.0f) {
      const float before = shot.travelled;
      shot.tick(0, 0.001);
      if (shot.bDead) EXPECT_GT(shot.travelled, end + 32.0f) << before;
      else EXPECT_LE(shot.travelled, end + 32.0f);
    }
    EXPECT_TRUE(shot.bDead);
    EXPECT_EQ(first.hits.size(), 1u);
    EXPECT_TRUE(second.hits.empty());
  });
}

TEST_F(FastShotFixture, TheDrawnStreakGrowsOutOfTheMuzzleAndShrinksIntoItsTarget) {
  // Off the server: the client's copy clips its streak, the server's does not.
  h.asClient(0, [&] {
    BulletHyperGun1 shot;
    shot.local_launch(nullptr, V3{0, 0, 0}, 0.0f, 600.0f);
    shot.launchFrame = -1;
    auto* quad = static_cast<Quad*>(shot.pSkin);
    ASSERT_NE(quad->reference, nullptr);
    const float w = shot.streakLength();
    ASSERT_EQ(w, 32.0f);
    // Drawn width: the rightmost x less the leftmost.
    auto drawn = [&] { return quad->vertexBuffer.pVertices[1].x - quad->vertexBuffer.pVertices[0].x; };
    shot.tick(0, 0.02);  // 12 flown
    EXPECT_NEAR(drawn(), 12.0f, 1e-3f);
    shot.tick(0, 0.04);  // 36 flown: the whole streak
    EXPECT_NEAR(drawn(), w, 1e-3f);
    // The head is at the shot's position: the right edge on the skin's origin.
    EXPECT_NEAR(quad->vertexBuffer.pVertices[1].x - quad->origin.x, 0.0f, 1e-3f);
    shot.local_setEnd(40.0f);
    shot.tick(0, 0.02);  // 48 flown: 8 past the end, cut from the head
    EXPECT_NEAR(drawn(), w - 8.0f, 1e-3f);
    EXPECT_NEAR(quad->vertexBuffer.pVertices[1].x - quad->origin.x, -8.0f, 1e-3f);
  });
}

TEST_F(FastShotFixture, ImpactsFlashOnlyWhereShownAndAtDetailOneOrMore) {
  const auto previousDetail = EffectHooks::detailSetting;
  for (int detail : {0, 1}) {
    EffectHooks::detailSetting = detail ? +[] { return 1; } : +[] { return 0; };
    int serverFlashes = 0, clientFlashes = 0;
    server([&] {
      BulletTarget& target = make<BulletTarget>(V3{0, 0, 0}, 5.0f);
      const int before = countOf<FlashEffect>(gc->effectLayer);
      make<BulletHyperGun1>().local_impact(target.sphere, V3{});
      make<BulletIon>().local_impact(target.sphere, V3{});
      serverFlashes = countOf<QelBase>(gc->effectLayer) - before;
    });
    h.asClient(0, [&] {
      GameWorld* cgc = h.clientRoot(0)->getGameWorld();
      BulletTarget target(V3{0, 0, 0}, 5.0f);
      const int before = countOf<QelBase>(cgc->effectLayer);
      BulletHyperGun1 fast;
      BulletIon ion;
      BulletNeutron neutron;
      fast.local_impact(target.sphere, V3{});
      ion.local_impact(target.sphere, V3{});
      neutron.local_impact(target.sphere, V3{});
      clientFlashes = countOf<QelBase>(cgc->effectLayer) - before;
      if (detail) {
        EXPECT_EQ(countOf<FlashEffect>(cgc->effectLayer), 1);
        EXPECT_EQ(countOf<SparkEffect>(cgc->effectLayer), 1);
        EXPECT_EQ(countOf<ParticleGroup>(cgc->effectLayer), 1);
      }
      // The damage is dealt whatever the detail.
      EXPECT_EQ(target.hits.size(), 3u);
      cgc->effectLayer->releaseChildren();
    });
    EXPECT_EQ(serverFlashes, 0) << detail;
    EXPECT_EQ(clientFlashes, detail ? 3 : 0) << detail;
  }
  EffectHooks::detailSetting = previousDetail;
}

TEST_F(FastShotFixture, WithoutARoleAShotFliesAndClipsButDecidesNoHit) {
  BulletTarget target(V3{20, 0, 0}, 4.0f);
  BulletHyperGun2 fast;
  BulletIon ion;
  BulletNeutron neutron;
  fast.bSkipVisibility = ion.bSkipVisibility = neutron.bSkipVisibility = true;
  fast.local_launch(nullptr, V3{}, 0.0f, 1500.0f);
  fast.launchFrame = -1;
  ion.local_launch(nullptr, V3{20, 0, 0}, 0.0f);
  ion.launchFrame = -1;
  neutron.local_launch(nullptr, V3{20, 0, 0}, 0.0f);
  neutron.launchFrame = -1;
  server([&] { listEnemySpheres(*gc, {target.sphere}); });
  fast.tick(0, 0.02);
  ion.tick(0, 0.001);
  neutron.tick(0, 0.001);
  EXPECT_NEAR(fast.travelled, 30.0f, 1e-4f);
  EXPECT_TRUE(target.hits.empty());
  EXPECT_FALSE(fast.bEnded);
}

TEST_F(FastShotFixture, TheStreaksStateTravelsAndItsLaunchCallCarriesParentSpeedAndAngle) {
  server([&] {
    BulletHyperGun2& shot = fire(0.5f);
    EXPECT_EQ(shot.playerOwner.get(), player);
    EXPECT_TRUE(shot.bPlayerShot);
    EXPECT_EQ(shot.scale, (V3{1, 1, 1}));
    shot.tick(0, 0.1);
    shot.local_setEnd(100.0f);
    Packet out(PACKET_NETWORK, 256);
    shot.netSerializeState(out);
    BulletHyperGun2& copy = make<BulletHyperGun2>();
    auto in = readerOf(bytesOf(out));
    copy.netSerializeState(*in);
    EXPECT_FALSE(in->hasError());
    EXPECT_TRUE(copy.bEnded);
    EXPECT_EQ(copy.endDistance, 100.0f);
    EXPECT_NEAR(copy.travelled, 150.0f, 0.1f);
    EXPECT_NEAR(copy.speed, 1500.0f, 1.0f);
    EXPECT_NEAR(copy.velocity.x, 1500.0f * std::cos(0.5f), 1.0f);
    EXPECT_EQ(copy.velocity.z, 0.0f);
  });
}

TEST_F(FastShotFixture, AnIonBoltAcceleratesBeforeEachStepAndItsSpeedTravelsAsRawBits) {
  server([&] {
    BulletIon& bolt = make<BulletIon>();
    bolt.bSkipVisibility = true;
    bolt.launch(player, V3{0, 0, 0}, 0.0f);
    bolt.launchFrame = -1;
    const int steps = 1000;
    for (int i = 0; i < steps; ++i) bolt.tick(0, 1.0 / steps);
    // 128 t + 192 t^2 at t = 1, the steps' speed taken after the gain.
    EXPECT_NEAR(bolt.position.x, 320.0f, 0.5f);
    EXPECT_GT(bolt.position.x, 320.0f);
    EXPECT_NEAR(bolt.speed, 512.0f, 0.01f);
    bolt.speed = std::bit_cast<float>(0x43800123u);
    Packet out(PACKET_NETWORK, 64);
    bolt.netSerializeState(out);
    BulletIon& copy = make<BulletIon>();
    auto in = readerOf(bytesOf(out));
    copy.netSerializeState(*in);
    EXPECT_EQ(std::bit_cast<uint32_t>(copy.speed), 0x43800123u);
  });
}

// The server's bolt hits after its step of the frame; a client's copy takes
// the hit before its own step and leads by the step it would make, which
// for the accelerating ion is longer than its last one: both impact at the
// same point.
TEST_F(FastShotFixture, AClientsIonBoltAStepBehindImpactsWhereTheServersCopyHit) {
  constexpr int kSteps = 10;
  V3 serverHit;
  server([&] {
    BulletIon& bolt = make<BulletIon>();
    bolt.bSkipVisibility = true;
    bolt.launch(player, V3{0, 0, 0}, 0.25f);
    bolt.launchFrame = -1;
    for (int i = 0; i < kSteps; ++i) bolt.tick(0, kStep);
    const V3 next = bolt.position + bolt.headingDir * bolt.nextStepLength(kStep);
    BulletTarget& target = make<BulletTarget>(next + V3{20, 0, 0}, 20.0f);
    listEnemySpheres(*gc, {target.sphere});
    bolt.tick(0, kStep);
    ASSERT_EQ(target.hits.size(), 1u);
    serverHit = target.hits[0].at;
    EXPECT_EQ(serverHit, bolt.position);
  });
  BulletIon copy;
  h.asClient(0, [&] {
    copy.local_launch(nullptr, V3{0, 0, 0}, 0.25f);
    copy.launchFrame = -1;
    for (int i = 0; i < kSteps; ++i) copy.tick(0, kStep);
  });
  h.frame();
  h.asClient(0, [&] {
    BulletTarget target(serverHit, 20.0f);
    // As the client runs the server's hit call.
    ReplicationRole::current->bExecutesOnServer = true;
    copy.local_hitTarget(target.sphere);
    ReplicationRole::current->bExecutesOnServer = false;
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].at, serverHit);
  });
}

// A neutron shot waits out its launch frame on every side; the server's copy
// steps and hits in the next, where the client's copy takes the hit before
// its own first step: it leads by that step and impacts where the server's
// copy hit, not at the muzzle.
TEST_F(FastShotFixture, AClientsNeutronShotHitInItsFirstStepImpactsWhereTheServersCopyHit) {
  const V3 muzzle{0, 0, 0};
  V3 serverHit;
  BulletNeutron* shot = nullptr;
  BulletTarget* target = nullptr;
  server([&] {
    shot = &make<BulletNeutron>();
    shot->bSkipVisibility = true;
    shot->launch(player, muzzle, 0.25f);
    shot->tick(0, kStep);
    EXPECT_EQ(shot->position, muzzle) << "the launch frame's tick does not move it";
    const V3 first = muzzle + shot->headingDir * float(double(shot->speed) * kStep);
    target = &make<BulletTarget>(first + V3{20, 0, 0}, 20.0f);
    listEnemySpheres(*gc, {target->sphere});
  });
  BulletNeutron copy;
  h.asClient(0, [&] {
    copy.local_launch(nullptr, muzzle, 0.25f);
    copy.tick(0, kStep);
  });
  h.frame();
  server([&] {
    shot->tick(0, kStep);
    ASSERT_EQ(target->hits.size(), 1u);
    serverHit = target->hits[0].at;
  });
  h.asClient(0, [&] {
    BulletTarget at(serverHit, 20.0f);
    ReplicationRole::current->bExecutesOnServer = true;
    copy.local_hitTarget(at.sphere);
    ReplicationRole::current->bExecutesOnServer = false;
    ASSERT_EQ(at.hits.size(), 1u);
    EXPECT_EQ(at.hits[0].at, serverHit);
    EXPECT_NE(at.hits[0].at, muzzle);
  });
}

TEST_F(FastShotFixture, BoltsHitStrictlyWithinReachAndTheIonTestsOnlyWhileVisible) {
  server([&] {
    BulletTarget& target = make<BulletTarget>(V3{0, 0, 0}, 20.0f);
    listEnemySpheres(*gc, {target.sphere});
    // The neutron's reach is 3: 22.99 from the center touches, 23 does not.
    for (const auto& [x, bHit] : {std::pair{23.0f, false}, std::pair{22.99f, true}}) {
      BulletNeutron& shot = make<BulletNeutron>();
      shot.bSkipVisibility = true;
      shot.speed = 0.0f;
      shot.launch(player, V3{x, 0, 0}, 0.0f);
      shot.launchFrame = -1;
      const size_t before = target.hits.size();
      shot.tick(0, kStep);
      EXPECT_EQ(target.hits.size() - before, bHit ? 1u : 0u) << x;
      EXPECT_EQ(shot.bDead, bHit) << x;
    }
    // Far out of the camera's view (the sphere counted on screen): in that
    // tick the neutron still hits, the ion ends untested.
    // (98304 travels exactly as a 16-bit float.)
    BulletTarget& far = make<BulletTarget>(V3{98304, 0, 0}, 20.0f);
    gc->visibleRect = GameWorld::Rect{-200000, 200000, 200000, -200000};
    far.sphere->update();
    gc->enemyHitSphereList.releaseChildren();
    gc->enemyHitSphereList.addChild(new QelObjectRef(far.sphere));
    ASSERT_TRUE(far.sphere->bOnScreen);
    ScreenView* savedView = ScreenView::current;
    ScreenView::current = gc->contextPlayfield;
    BulletNeutron& neutron = make<BulletNeutron>();
    BulletIon& ion = make<BulletIon>();
    neutron.launch(player, V3{98304, 0, 0}, 0.0f);
    neutron.launchFrame = -1;
    ion.launch(player, V3{98304, 0, 0}, 0.0f);
    ion.launchFrame = -1;
    ion.tick(0, 0.0);
    EXPECT_TRUE(ion.bDead);
    EXPECT_TRUE(far.hits.empty());
    neutron.tick(0, 0.0);
    EXPECT_TRUE(neutron.bDead);
    ASSERT_EQ(far.hits.size(), 1u);
    EXPECT_EQ(far.hits[0].attacker, &neutron);
    ScreenView::current = savedView;
  });
}

TEST_F(FastShotFixture, EachFiredMemberHasItsValuesAndItsImpactEffectsByDetail) {
  const struct Member {
    uint32_t hash;
    const ClassInfo* parent;
    int32_t damage;
    uint32_t flags;
    float widthFactor, shotSize, hitWidth;
    bool bGrows;
    int effectsAtDetail0, effectsAtDetail1;
  } members[] = {
      {0x14543c6eu, BulletFast::staticClass(), 70, 2, 0.5f, 1, 0, false, 0, 1},
      {0x9edbca60u, BulletGatling::staticClass(), 90, 2, 0.85f, 1, 0, false, 0, 1},
      {0x9edbca61u, BulletGatling::staticClass(), 120, 2, 1.0f, 1, 0, false, 0, 1},
      {0xd14e2a4bu, BulletHyperGun::staticClass(), 90, 8, 1.0f, 1, 0, true, 0, 1},
      {0xd14e2a4cu, BulletHyperGun::staticClass(), 150, 8, 1.0f, 1, 0, true, 0, 1},
      {0x16beec58u, BulletMachineGun::staticClass(), 70, 64, 1.0f, 1, 0, true, 0, 1},
      {0x16beec59u, BulletMachineGun::staticClass(), 100, 64, 1.0f, 1, 0, true, 0, 1},
      {0x16beec5au, BulletMachineGun::staticClass(), 150, 64, 1.0f, 1, 0, true, 0, 1},
      {0x6900bc8cu, BulletFast::staticClass(), 300, 64, 1.0f, 1, 0, true, 0, 2},
      // The pellet flies off at every detail, the sparks come at 1 or more.
      {0x7d4c266bu, BulletCorn::staticClass(), 400, 128, 1.0f, 1, 0, true, 1, 2},
      // Registered only, for a peer's shot; its flash shows at every detail.
      {0x0a39846du, BulletFast::staticClass(), 1, 0, 1.0f, 3, 32, true, 1, 1},
  };
  const auto previousDetail = EffectHooks::detailSetting;
  h.asClient(0, [&] {
    GameWorld* cgc = h.clientRoot(0)->getGameWorld();
    BulletTarget target(V3{0, 0, 0}, 5.0f);
    for (const Member& m : members) {
      SCOPED_TRACE(std::hex);
      SCOPED_TRACE(m.hash);
      const ClassInfo* cls = RuntimeClassManager::getInstance()->findByHash(m.hash);
      ASSERT_NE(cls, nullptr);
      EXPECT_EQ(cls->parent, m.parent);
      for (int detail : {0, 1}) {
        EffectHooks::detailSetting = detail ? +[] { return 1; } : +[] { return 0; };
        auto* shot = cls->create<BulletFast>();
        ASSERT_NE(shot, nullptr);
        EXPECT_NE(static_cast<Quad*>(shot->pSkin)->reference, nullptr);
        EXPECT_EQ(shot->damage, m.damage);
        EXPECT_EQ(shot->damageFlags, m.flags);
        EXPECT_EQ(shot->widthFactor, m.widthFactor);
        EXPECT_EQ(shot->shotSize, m.shotSize);
        EXPECT_EQ(shot->hitWidth, m.hitWidth);
        EXPECT_EQ(shot->bGrowFromMuzzle, m.bGrows);
        EXPECT_FALSE(shot->bDestroyOnImpact);
        const int before = countOf<QelBase>(cgc->effectLayer);
        shot->local_impact(target.sphere, V3{3, 4, 0});
        EXPECT_EQ(countOf<QelBase>(cgc->effectLayer) - before, detail ? m.effectsAtDetail1 : m.effectsAtDetail0)
            << detail;
        cgc->effectLayer->releaseChildren();
        delete shot;
      }
    }
  });
  EffectHooks::detailSetting = previousDetail;
}

// The first child of the layer of that class, or none.
template <class T>
T* firstOf(QelBase* layer) {
  for (BasicLink* c = layer->pFirstChild; c; c = c->pNext)
    if (auto* t = dynamic_cast<T*>(static_cast<QelBase*>(c))) return t;
  return nullptr;
}

TEST_F(FastShotFixture, ACornShotCarriesItsPelletToItsHitWhereOnlyAShownCopyLetsItFlyOff) {
  const ClassInfo* base = RuntimeClassManager::getInstance()->findByHash(0x60e346fau);
  ASSERT_EQ(base, BulletCorn::staticClass());
  EXPECT_EQ(base->parent, BulletFast::staticClass());
  server([&] {
    // The pellet's turn is the game generator's next value over 65536, times 2 pi.
    const uint32_t seed = gameRandomSeed;
    const float turn = float((seed * 214013u + 2531011u) >> 16) / 65536.0f * 6.2831855f;
    BulletCorn0& shot = make<BulletCorn0>();
    EXPECT_EQ(shot.pellet.rotation.z, turn);
    EXPECT_EQ(shot.pellet.pSkin, EffectRules::findSkin(u"bulletCorn:1"));
    EXPECT_EQ(shot.impactPush, 3.0f);
    BulletTarget& target = make<BulletTarget>(V3{60, 0, 0}, 2.0f);
    listEnemySpheres(*gc, {target.sphere});
    shot.bSkipVisibility = true;
    shot.launch(player, V3{0, 0, 0}, 0.0f, 1500.0f);
    shot.launchFrame = -1;
    const int effectsBefore = countOf<QelBase>(gc->effectLayer);
    const float placeBefore = shot.pellet.xform.getTranslation().x;
    shot.tick(0, 1.0 / 60);
    EXPECT_EQ(shot.pellet.position, shot.position);
    EXPECT_NEAR(shot.pellet.xform.getTranslation().x - placeBefore, 25.0f, 1e-4f) << "its transform follows too";
    EXPECT_FALSE(shot.bPelletHit);
    while (target.hits.empty() && shot.travelled < 200.0f) shot.tick(0, 1.0 / 60);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].amount, 400);
    // The server hides its pellet too but makes no flying copy.
    EXPECT_TRUE(shot.bPelletHit);
    EXPECT_EQ(countOf<QelBase>(gc->effectLayer), effectsBefore);
  });
  const auto previousDetail = EffectHooks::detailSetting;
  EffectHooks::detailSetting = +[] { return 0; };
  h.asClient(0, [&] {
    GameWorld* cgc = h.clientRoot(0)->getGameWorld();
    cgc->effectLayer->releaseChildren();
    BulletTarget target(V3{0, 0, 0}, 5.0f);
    BulletCorn0 shot;
    shot.local_impact(target.sphere, V3{3, 4, 0});
    EXPECT_TRUE(shot.bPelletHit);
    // At detail 0 the pellet alone flies off, outward from the sphere's center.
    auto* flying = firstOf<SpriteParticle>(cgc->effectLayer);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(countOf<QelBase>(cgc->effectLayer), 1);
    EXPECT_EQ(flying->pSkin, shot.pellet.pSkin);
    EXPECT_EQ(flying->size, 1.0f);
    EXPECT_EQ(flying->timeScale, 2.0);
    EXPECT_EQ(flying->simPosition, (V3{3, 4, 0}));
    const float speed = std::hypot(flying->velocity.x, flying->velocity.y);
    EXPECT_GE(speed, 5.0f);
    EXPECT_LT(speed, 100.0f);
    EXPECT_NEAR(flying->velocity.x / speed, 0.6f, 1e-5f);
    EXPECT_NEAR(flying->velocity.y / speed, 0.8f, 1e-5f);
    cgc->effectLayer->releaseChildren();
  });
  EffectHooks::detailSetting = previousDetail;
}


class CornPelletDrawing : public widgettest::WidgetTest {
 protected:
  struct Extent {
    int count = 0, minX = 1 << 30, maxX = -1;
  };
  // The drawn picture's pixels where one channel stands out, by channel.
  void draw(QelBase& scene, Extent& red, Extent& green) {
    renderFacingOrigin(scene, 150.0f, 0xFF000000u);
    const TgaImage img = kit.backBuffer();
    red = green = Extent{};
    for (uint32_t y = 0; y < img.height; ++y)
      for (uint32_t x = 0; x < img.width; ++x) {
        const uint32_t p = img.at(x, y);
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF);
        Extent* e = r > 128 && g < 64 ? &red : g > 128 && r < 64 ? &green : nullptr;
        if (!e) continue;
        ++e->count;
        e->minX = std::min(e->minX, int(x));
        e->maxX = std::max(e->maxX, int(x));
      }
  }
};

TEST_F(CornPelletDrawing, ThePelletIsDrawnAtTheStreaksHeadUntilItHits) {
  // A green 32 x 8 streak and a red 8 x 8 pellet.
  sheet("bulletCorn", 64, 8, {IntRect{0, 0, 8, 32}, IntRect{32, 0, 8, 40}},
        [](uint32_t x, uint32_t) { return x < 32 ? 0xFF00FF00u : 0xFFFF0000u; });
  QelBase scene;
  auto* shot = new BulletCorn0();
  scene.addChild(shot);
  shot->bSkipVisibility = true;
  shot->local_launch(nullptr, V3{-30, 0, 0}, 0.0f, 600.0f);
  shot->launchFrame = -1;
  shot->tick(0, 0.1);  // 60 flown: the whole streak, its head at x = 30
  Extent red, green;
  draw(scene, red, green);
  ASSERT_GT(green.count, 0);
  ASSERT_GT(red.count, 0) << "the pellet is drawn";
  // The pellet sits at the streak's head, on its right end.
  EXPECT_NEAR(red.minX, green.maxX, 2);
  const int streakPixels = green.count;
  shot->bPelletHit = true;
  draw(scene, red, green);
  EXPECT_EQ(red.count, 0) << "a pellet that hit is no longer drawn";
  EXPECT_GE(green.count, streakPixels) << "the streak still is";
}

}  // namespace

}  // namespace FastShotTest
