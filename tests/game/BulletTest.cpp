// The bullet base (statistics, impact and the hit walk), the enemy
// projectiles' flight, contacts and looks, and the checks of the calls that
// carry a sphere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "engine/ResourceManager.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "bullets/Bullet.h"
#include "bullets/BulletDroppings.h"
#include "bullets/BulletEnergyBall.h"
#include "bullets/BulletOutlet.h"
#include "bullets/BulletPollen.h"
#include "bullets/BulletRamboKnife.h"
#include "bullets/BulletTorpedo.h"
#include "bullets/Sun.h"
#include "fx/EffectHooks.h"
#include "gfx/ScreenView.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/ReplicationRole.h"
#include "rpc/BulletRPCTable.h"
#include "session/MyRootObject.h"
#include "support/game/BulletTarget.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "game/SoloServerFixture.h"
#include "world/GameWorld.h"
#include "engine/ContextBlender.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/QelObjectRef.h"

namespace BulletTest {

namespace {

// Single precision, because launch angles are passed as floats; the tests that need the flown
// angle round it further with Wire::float16Value.
constexpr float kPi = 3.1415927f;

using BulletFixture = SoloServerFixture;

// The first three cases separate the two inputs of the counting: the owner given to
// local_construct decides whether anything is counted, and being an outlet takes away the fired
// count but leaves the impact and the damage.
TEST_F(BulletFixture, ShotStatisticsCountOnlyAPlayersShotsAndOutletsFireUncounted) {
  server([&] {
    BulletTarget& target = make<BulletTarget>(V3{0, 0, 0}, 10.0f);
    target.dealt = 7;
    const struct Case {
      const char* what;
      bool bOutlet;
      bool bPlayers;
      int fired, impacted, dealt;
    } cases[] = {
        {"an enemy projectile", false, false, 0, 0, 0},
        {"a player's shot", false, true, 1, 1, 7},
        {"a player's outlet", true, true, 0, 1, 7},
    };
    for (const Case& c : cases) {
      // Taken before local_construct, so the fired count and the impact count both fall between
      // the snapshots. The totals keep growing from case to case, which is why differences are
      // compared.
      const Stats before = gc->waveStats;
      // The target reports 7 for a hit, and that reported amount is what the player is credited
      // with; the bullet's own damage is not set here.
      const int32_t dealtBefore = player->damageDealt;
      Bullet* b = c.bOutlet ? static_cast<Bullet*>(&make<BulletOutlet>()) : &make<Bullet>();
      b->local_construct(c.bPlayers ? player : nullptr);
      b->impact(target.sphere, V3{1, 2, 0});
      EXPECT_EQ(gc->waveStats.shotsFired - before.shotsFired, c.fired) << c.what;
      EXPECT_EQ(gc->waveStats.shotsImpacted - before.shotsImpacted, c.impacted) << c.what;
      EXPECT_EQ(player->damageDealt - dealtBefore, c.dealt) << c.what;
      // The outlet survives its hit; the others end on the server.
      EXPECT_EQ(b->bDead, !c.bOutlet) << c.what;
    }
    // A receiver that deals nothing still ends the bullet and counts the impact.
    target.dealt = 0;
    Bullet& shot = make<Bullet>();
    shot.local_construct(player);
    // Read after local_construct, so the difference below covers the impact alone. It still grows
    // by one although the target now reports 0 dealt.
    const int32_t impacted = gc->waveStats.shotsImpacted;
    shot.impact(target.sphere, V3{});
    EXPECT_TRUE(shot.bDead);
    EXPECT_EQ(gc->waveStats.shotsImpacted, impacted + 1);
  });
}

TEST_F(BulletFixture, AnImpactReachesTheReceiverWithZZeroAndAClientNeverEndsTheBullet) {
  server([&] {
    BulletTarget& target = make<BulletTarget>(V3{0, 0, 0}, 10.0f);
    Bullet& b = make<Bullet>();
    b.damage = 3;
    b.damageFlags = 0x44;
    // The z of 9 must not reach the receiver: {5, 6, 9} arrives as {5, 6, 0}.
    b.impact(target.sphere, V3{5, 6, 9});
    // A failed ASSERT returns from the enclosing lambda only, so it protects the index below while
    // the client part of the test still runs.
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].attacker, &b);
    EXPECT_EQ(target.hits[0].amount, 3);
    EXPECT_EQ(target.hits[0].at, (V3{5, 6, 0}));
    EXPECT_EQ(target.hits[0].sphere, target.sphere);
    // hitTarget takes the bullet's own position.
    Bullet& shot = make<Bullet>();
    shot.position = V3{-3, 4, 2};
    shot.hitTarget(target.sphere);
    ASSERT_EQ(target.hits.size(), 2u);
    // Unlike the point given to impact, the position is expected with its z kept: {-3, 4, 2}
    // arrives unchanged.
    EXPECT_EQ(target.hits[1].at, shot.position);
  });
  // The client half calls local_impact directly. The hit is still delivered to the receiver there,
  // but the bullet's end is left out, so bDead stays false.
  h.asClient(0, [&] {
    BulletTarget target(V3{0, 0, 0}, 10);
    Bullet b;
    b.local_impact(target.sphere, V3{});
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_FALSE(b.bDead);
  });
}

// A server role that records refused calls.
class RefusingRole : public ReplicationRole {
 public:
  // Installs itself as the current role for its lifetime. The old role is saved in the initialiser
  // list, before the body overwrites current, and the destructor puts it back, so nested roles
  // must be destroyed in reverse order of creation.
  RefusingRole() : previous(current) { current = this; }
  ~RefusingRole() override { current = previous; }
  bool isServer() const override { return true; }
  PeerLink* getCallSender() const override { return nullptr; }
  QelBase* lookupObject(int32_t) const override { return nullptr; }
  void registerObject(QelBase*, int32_t) override {}
  void deleteObject(QelBase*) override {}
  // Sent calls are dropped, so with this role a test sees just the effects of the local functions
  // it calls itself.
  void sendRPC(RPC&) override {}
  void rejectCall(const UString& reason) override { rejected.push_back(toUtf8(reason)); }
  std::vector<std::string> rejected;
  ReplicationRole* previous;
};

TEST_F(BulletFixture, ACallNamingNoHitSphereIsRefused) {
  // Declared first and therefore destroyed last: the target and the bullet are created and
  // destroyed while this role is current.
  RefusingRole role;
  BulletTarget target(V3{0, 0, 0}, 10);
  Bullet b;
  // Passes the target object itself, which is a valid object but not a hit sphere. The call must
  // be refused without a hit and without ending the bullet.
  local_Bullet_impact(&b, &target, V3{});
  local_Bullet_hitTarget(&b, &target);
  EXPECT_TRUE(target.hits.empty());
  EXPECT_FALSE(b.bDead);
  EXPECT_EQ(role.rejected.size(), 2u);
  // The counterpart: the same call with the target's sphere goes through, so the refusals above
  // come from the argument and not from the role.
  local_Bullet_impact(&b, target.sphere, V3{});
  EXPECT_EQ(target.hits.size(), 1u);
}

// The target's radius of 400 covers both bullets, which are launched with no speed, so contact is
// given from the start. What keeps the hits away is the missing role, not distance.
TEST_F(BulletFixture, WithoutARoleTheHitRulesAreSkippedAndImpactsStillWork) {
  ASSERT_EQ(ReplicationRole::current, nullptr);
  BulletTarget target({0, 0, 0}, 400);
  listPlayerSpheres(*gc, {target.sphere});
  BulletPollen p;
  p.launch(0, 0, 0, 0);
  BulletDroppings d;
  d.launch(0, 0, 0, 0, 0, 1);
  // 90 ticks of 1/60 make 1.5 s, past the first second in which pollen does not hit anyway; a
  // shorter run would prove nothing for the pollen.
  for (int i = 0; i < 90; ++i) {
    p.tick(0, 1.0 / 60);
    d.tick(0, 1.0 / 60);
  }
  EXPECT_TRUE(target.hits.empty());
  EXPECT_FALSE(p.bDead);
  EXPECT_FALSE(d.bDead);
  // The impact itself ends the bullet, as on a server.
  d.impact(target.sphere, V3{});
  EXPECT_EQ(target.hits.size(), 1u);
  EXPECT_TRUE(d.bDead);
}

// All six targets share one place and one radius, so position cannot decide the result; the flags,
// the callback and the list order do.
TEST_F(BulletFixture, TheWalkTakesTheFirstLiveAcceptedSphereInListOrder) {
  server([&] {
    BulletTarget disabled({0, 0, 0}, 10), offScreen({0, 0, 0}, 10), harmless({0, 0, 0}, 10), refused({0, 0, 0}, 10),
        first({0, 0, 0}, 10), second({0, 0, 0}, 10);
    disabled.sphere->bEnabled = false;
    harmless.bHarmless = true;
    listPlayerSpheres(*gc, {disabled.sphere, offScreen.sphere, harmless.sphere, refused.sphere, first.sphere,
                            second.sphere});
    offScreen.sphere->bOnScreen = false;
    // A reference whose sphere has gone is passed over.
    auto* gone = new HitSphere();
    gc->playerHitSphereList.addChild(new QelObjectRef(gone));
    delete gone;
    std::vector<const HitSphere*> asked;
    // The callback is asked after the walk's own checks, and the walk stops at the first sphere it
    // accepts. Disabled, off-screen and harmless spheres are therefore missing from asked, and so
    // is second, which comes after the accepted one.
    HitSphere* hit = Bullet::firstTarget(gc->playerHitSphereList, [&](const HitSphere& s) {
      asked.push_back(&s);
      return &s != refused.sphere;
    });
    EXPECT_EQ(hit, first.sphere);
    EXPECT_EQ(asked, (std::vector<const HitSphere*>{refused.sphere, first.sphere}));
    asked.clear();
    EXPECT_EQ(Bullet::firstTarget(gc->playerHitSphereList, [&](const HitSphere& s) {
                asked.push_back(&s);
                return false;
              }),
              nullptr);
    // With everything refused the walk runs to the end and asks about refused, first and second.
    // The emptied reference is in the list too but does not reach the callback, which takes a
    // reference and could not be given a null sphere.
    EXPECT_EQ(asked.size(), 3u);
  });
}

TEST_F(BulletFixture, LaunchesRunWithZZeroAndStraightFlightFollowsTheHeading) {
  server([&] {
    BulletDroppings& d = make<BulletDroppings>();
    d.launch(10, 20, 7, kPi / 2, 150, 2);
    EXPECT_EQ(d.position, (V3{10, 20, 0}));
    EXPECT_EQ(d.scale.x, 2.0f);
    EXPECT_EQ(d.scale.y, 2.0f);
    // The angle as the receivers get it.
    const float angle = Wire::float16Value(kPi / 2);
    // The server flies by the rounded angle too, not by the exact one it was given, so its path
    // agrees with that of the receivers.
    EXPECT_EQ(d.heading, angle);
    EXPECT_EQ(d.rotation.z, angle);
    EXPECT_EQ(d.playerOwner.get(), nullptr);
    // Keeps the visibility rule out of the tick, so the bullet's flight can be measured without a
    // view being set up.
    d.bSkipVisibility = true;
    d.tick(0, 0.5);
    // Half a second at 150 is 75 along the heading. The rounded angle is not exactly a right
    // angle, so x also moves slightly and both coordinates are computed from it.
    EXPECT_NEAR(d.position.y, 20.0f + 75.0f * std::sin(angle), 1e-4f);
    EXPECT_NEAR(d.position.x, 10.0f + 75.0f * std::cos(angle), 1e-4f);
    // A bullet that leaves the play field's view ends on the server.
    ScreenView* savedView = ScreenView::current;
    // A global that points into this game's world, so it must be put back before the test ends.
    // The checks in between are EXPECTs, which do not return early and skip the restoring.
    ScreenView::current = gc->contextPlayfield;
    // Away from the ship, which stands at the origin.
    BulletTorpedo& t = make<BulletTorpedo>();
    t.launch(-200, 100, 0, kPi, 100);
    t.tick(0, 1.0 / 60);
    EXPECT_FALSE(t.bDead);
    // Within the frame the first refresh stands.
    t.launch(100000, 0, 0, kPi, 100);
    t.tick(0, 1.0 / 60);
    EXPECT_FALSE(t.bDead);
    // A fresh torpedo has no visibility result from this frame yet, so its first tick finds it out
    // of view and ends it. The relaunched one at the same place still used its earlier result.
    BulletTorpedo& far = make<BulletTorpedo>();
    far.launch(100000, 0, 0, kPi, 100);
    far.tick(0, 1.0 / 60);
    EXPECT_TRUE(far.bDead);
    ScreenView::current = savedView;
  });
}

TEST_F(BulletFixture, ContactsOfTheProjectiles) {
  server([&] {
    BulletTarget& target = make<BulletTarget>(V3{0, 0, 0}, 10.0f);
    listPlayerSpheres(*gc, {target.sphere});
    // The energy ball hits in every frame it overlaps and flies on.
    BulletEnergyBall& ball = make<BulletEnergyBall>();
    ball.bSkipVisibility = true;
    // No speed, so the ball stays 55 from the centre of a target of radius 10 and overlaps it in
    // all three ticks, giving three hits. A ball that ended at its first hit would give one.
    ball.launch(55, 0, 0, 0, 0, 1, 0xFFFFFFFF);
    for (int i = 0; i < 3; ++i) ball.tick(0, 1.0 / 60);
    EXPECT_EQ(target.hits.size(), 3u);
    EXPECT_FALSE(ball.bDead);
    // Droppings reach 8 beyond the sphere; the first hit ends them.
    target.hits.clear();
    // The limit is 10 + 8 = 18 from the centre: 18.5 misses and lives, 17.5 hits and ends, so one
    // hit is recorded for the two.
    for (float x : {18.5f, 17.5f}) {
      BulletDroppings& d = make<BulletDroppings>();
      d.bSkipVisibility = true;
      d.launch(x, 0, 0, 0, 0, 1);
      d.tick(0, 1.0 / 60);
      EXPECT_EQ(d.bDead, x < 18) << x;
    }
    EXPECT_EQ(target.hits.size(), 1u);
  });
}

TEST_F(BulletFixture, PollenHitsOnlyAfterItsFirstSecondAndEndsThere) {
  server([&] {
    // Large enough to hold the pollen along its whole path, so the age alone decides when it hits.
    BulletTarget& target = make<BulletTarget>(V3{0, 0, 0}, 400.0f);
    listPlayerSpheres(*gc, {target.sphere});
    BulletPollen& p = make<BulletPollen>();
    p.bSkipVisibility = true;
    p.launch(0, 0, 0, 100);
    EXPECT_EQ(p.growTime, 1.0);
    EXPECT_GE(p.wobbleRate, 2.0);
    EXPECT_LT(p.wobbleRate, 4.0);
    // Four steps of 0.25 add up to exactly 1.0 in binary, which allows the exact comparison of the
    // age. At 1.0 itself there is no hit yet; the further 0.01 brings it.
    for (int i = 0; i < 4; ++i) p.tick(0, 0.25);
    EXPECT_EQ(p.age, 1.0);
    EXPECT_TRUE(target.hits.empty());
    EXPECT_FALSE(p.bDead);
    // Thrown 100 along x and sunk by 64; full size.
    EXPECT_NEAR(p.position.x, 100.0f + 16.0f * float(std::cos(p.wobbleRate + p.wobblePhase)), 1e-3f);
    EXPECT_NEAR(p.position.y, -64.0f, 1e-4f);
    EXPECT_EQ(p.scale.x, 1.0f);
    p.tick(0, 0.01);
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_TRUE(p.bDead);
  });
}

TEST_F(BulletFixture, TheKnifesBladeTouchesBesideItAndAtItsBackEndOnlyInside) {
  server([&] {
    BulletRamboKnife& knife = make<BulletRamboKnife>();
    knife.launch(0, 0, 0, 0);
    const float w = knife.pSkin->width;
    // Launched at the origin with heading 0, the blade lies along x from -w/2 to w/2, so the cases
    // can be given in plain coordinates.
    const float back = -0.5f * w;
    // Radius 10 spheres by the blade from the back end (back) to the tip (back + w).
    const struct Case {
      const char* what;
      float x, y;
      bool touches;
    } cases[] = {
        {"behind the back end, which lies inside", back - 6, 0, true},
        {"behind the back end, which lies outside", back - 6, 9, false},
        {"behind by exactly the radius", back - 10, 0, false},
        {"beside the blade", 0, 9.9f, true},
        {"beside by just over the radius", 0, 10.01f, false},
        {"past the tip by less than the radius", back + w + 6, 5, true},
        {"past the tip by more than the radius", back + w + 11, 0, false},
    };
    // At the back end the distance to the end point counts: 6 behind and 9 aside is about 10.8,
    // outside the radius of 10, while 6 straight behind is inside. Exactly 10 does not touch, so
    // the comparison is strict.
    for (const Case& c : cases) {
      BulletTarget target({c.x, c.y, 0}, 10);
      EXPECT_EQ(knife.bladeTouches(*target.sphere), c.touches) << c.what;
    }
  });
}

TEST(BulletSheets, ASheetWithoutTheFramesItsAnimationNeedsIsAMissingResource) {
  // In this style the death test's child process runs the test program afresh instead of going on
  // from a fork, which matters when the process has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    int torpedoSkins, droppingsSkins;
    const char* message;
  } cases[] = {{1, 1, "Could not find resource 'torpedo:1'\\."}, {2, 0, "Could not find resource 'bulletDroppings:0'\\."}};
  // The torpedo is made before the droppings, so the second case gives it its two skins to get
  // past it and reach the droppings' missing frame. The harness leaves out its own sheets, which
  // would otherwise supply the frames.
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          GameSessionHarness h({.gameType = 0, .bCompare = false, .bProjectileSheets = false});
          h.start();
          ProjectileSheets sheets(c.torpedoSkins, c.droppingsSkins);
          delete new BulletTorpedo();
          delete new BulletDroppings();
        },
        c.message);
  }
}

TEST(BulletAnimation, PhasesWrapAndFramesStayWithinTheirLimits) {
  const struct {
    float phase, wrapped;
  } wraps[] = {{0.25f, 0.25f}, {1.5f, 0.5f}, {-0.25f, 0.75f}, {-2.75f, 0.25f}, {1.0f, 0.0f}};
  // The wrap goes downwards for negative phases: -2.75 lies 0.25 above -3 and gives 0.25, where
  // dropping the whole part would give -0.75.
  for (const auto& w : wraps) EXPECT_EQ(Bullet::wrapPhase(w.phase), w.wrapped) << w.phase;
  // Adding 1 to so small a negative phase rounds to exactly 1.0 in a float, which is outside the
  // half-open range and must not come back.
  const float tiny = Bullet::wrapPhase(-1e-9f);
  EXPECT_GE(tiny, 0.0f);
  EXPECT_LT(tiny, 1.0f);
  // Droppings: frame n - 1 at most, also just below 1.
  EXPECT_EQ(Bullet::frameOfPhase(4, std::nextafter(1.0f, 0.0f), 3), 3);
  // The propeller over a sheet of 5: never the hull (4), and frame 3 holds
  // for two fifths of the cycle.
  int counts[5] = {};
  // The phase times 5 picks the frame, capped at 3: 0.7 gives 3 and 0.9 would give 4 but is held
  // at 3. Phases from 0.6 up thus share frame 3, 400 of the 1000, against 200 for frame 0.
  for (int i = 0; i < 1000; ++i) ++counts[Bullet::frameOfPhase(5, float(i) / 1000.0f, 3)];
  EXPECT_EQ(counts[4], 0);
  EXPECT_EQ(counts[3], 400);
  EXPECT_EQ(counts[0], 200);
}

TEST_F(BulletFixture, LooksOfTheProjectiles) {
  // The energy ball keeps its scale until the post-spawn call applies its size.
  server([&] {
    BulletEnergyBall& ball = make<BulletEnergyBall>();
    ball.launch(0, 0, 0, 0, 256, 0.35f, 0xFF00FF00);
    EXPECT_EQ(ball.scale.x, 1.25f);
    EXPECT_EQ(ball.color, 0xFF00FF00u);
    // The size given to launch takes effect here, rounded to a 16-bit float; until then the ball
    // keeps its 1.25.
    ball.sendNetPostReplicate();
    EXPECT_EQ(ball.scale.x, Wire::float16Value(0.35f));
    EXPECT_EQ(ball.scale.y, Wire::float16Value(0.35f));
    ASSERT_NE(ball.glow, nullptr);
    EXPECT_EQ(ball.glow->getParent(), &ball);
  });
  // Droppings animate where the game is shown only.
  Skin* placeholder = static_cast<Skin*>(qelCore->pResourceManager->find(true, u"debugGroup:0"));
  server([&] {
    BulletDroppings d;
    d.bSkipVisibility = true;
    // Away from the ship at the origin, which it would hit.
    d.position = V3{300, 200, 0};
    // The position was written directly instead of through launch, so the transform is refreshed
    // by hand before the tick.
    d.updateXform();
    d.tick(0, 0.1);
    EXPECT_EQ(d.pSkin, placeholder);
  });
  h.asClient(0, [&] {
    BulletDroppings d;
    d.tick(0, 0.1);
    // A frame of its sheet (which one follows the game generator's phase).
    const std::vector<Skin*>& frames = d.frameSheet->skins;
    EXPECT_NE(std::find(frames.begin(), frames.end(), d.pSkin), frames.end());
  });
  // Torpedo bubbles: none at detail 0, and the timer stands still.
  auto previous = EffectHooks::detailSetting;
  h.asClient(0, [&] {
    GameWorld* clientGc = h.clientRoot(0)->getGameWorld();
    ASSERT_NE(clientGc, nullptr);
    const int32_t before = clientGc->underlayLayer->getChildCount();
    BulletTorpedo t;
    EffectHooks::detailSetting = [] { return 0; };
    // Half a second is longer than the largest bubble interval of 0.2, so a running timer would
    // have released a bubble.
    t.animate(0.5);
    EXPECT_EQ(t.bubbleTimer, 0.0);
    EXPECT_EQ(clientGc->underlayLayer->getChildCount(), before);
    // Over a whole cycle the propeller never shows the hull's skin.
    for (int i = 0; i < 400; ++i) {
      // 400 steps of 1/3200 s cover 0.125 s, finely enough to meet the propeller's frames one
      // after another. Detail is still 0, so no bubbles are added before the count below.
      t.animate(1.0 / 3200);
      EXPECT_NE(t.propeller.pSkin, t.frameSheet->skins.back());
    }
    // The last skin stands for the hull only if the sheet is complete, so its size is confirmed as
    // well.
    EXPECT_EQ(t.frameSheet->skins.size(), size_t(ProjectileSheets::kTorpedoSkins));
    EffectHooks::detailSetting = [] { return 1; };
    // Several intervals fit into 0.5 s, yet one call releases a single bubble. The timer goes back
    // to 0 without carrying the remainder, and the interval lies in its range from 0.01 to below
    // 0.2.
    t.animate(0.5);
    EXPECT_EQ(clientGc->underlayLayer->getChildCount(), before + 1);
    EXPECT_EQ(t.bubbleTimer, 0.0);
    EXPECT_GE(t.bubbleInterval, 0.01);
    EXPECT_LT(t.bubbleInterval, 0.2);
    EXPECT_EQ(t.pSkin, t.frameSheet->skins.back());
  });
  // Reached even when the ASSERT in the lambda above fails, since that leaves the lambda alone;
  // otherwise later tests would run with a changed detail setting.
  EffectHooks::detailSetting = previous;
}

}  // namespace

}  // namespace BulletTest
