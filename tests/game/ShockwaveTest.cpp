// The shockwave on the server of a solo game: the growth and death, the ring
// meeting each target once at the falling damage, the targets fixed at the
// construct, the owner's damage statistic, the refused hit on no sphere and
// the state on the wire.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/Shockwave.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "support/game/BulletTarget.h"
#include "support/object/PacketTestUtil.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/QelObjectRef.h"
#include "base/StringUtils.h"
#include "SoloServerFixture.h"

namespace ShockwaveTest {

namespace {

constexpr double kDt = 0.125;

struct ShockwaveFixture : SoloServerFixture {
  // A target whose sphere is on the screen and listed among the crash targets.
  BulletTarget& target(V3 at, float radius) {
    BulletTarget& t = make<BulletTarget>(at, radius);
    t.dealt = 7;
    gc->visibleRect = GameWorld::Rect{-4000, 4000, 4000, -4000};
    t.sphere->update();
    gc->enemyHitSphereList.addChild(new QelObjectRef(t.sphere));
    return t;
  }
  // The bomb's shockwave of the issue: radius 100, 2000 falling to 200, rate 1.
  Shockwave& wave(PlayerInfo* owner) {
    Shockwave& s = make<Shockwave>();
    s.construct(owner, V3{0, 0, 0}, 100.0f, 2000, 200, 0x20, 1.0f);
    return s;
  }
};

TEST(ShockwaveRules, TheDamageFallsInSinglePrecisionAndTheRingMeetsTheSphereEdge) {
  Shockwave s;
  s.startDamage = 2000;
  s.endDamage = 200;
  EXPECT_EQ(s.damageAt(0.0f), 2000);
  EXPECT_EQ(s.damageAt(0.5f), 1100);
  EXPECT_EQ(s.damageAt(1.0f), 200);
  // 2000 - 1800 x 0.3 is 1460.0001 or 1459.99.. in floats: truncated, not rounded.
  EXPECT_EQ(s.damageAt(0.3f), int32_t(2000.0f + -1800.0f * 0.3f));
  EXPECT_EQ(Shockwave::meetingPoint(V3{0, 0, 0}, V3{50, 0, 0}, 10.0f), (V3{40, 0, 0}));
  EXPECT_EQ(Shockwave::meetingPoint(V3{1, 1, 0}, V3{1, 1, 0}, 10.0f), (V3{1, 1, 0}));
  // A sphere over the centre is met at the centre.
  EXPECT_EQ(Shockwave::meetingPoint(V3{0, 0, 0}, V3{0, 5, 0}, 10.0f), (V3{0, 0, 0}));
}

TEST_F(ShockwaveFixture, EachSphereIsHitOnceWhenTheRingReachesItAtThatMomentsDamage) {
  server([&] {
    BulletTarget& near = target(V3{50, 0, 0}, 10.0f);
    BulletTarget& far = target(V3{0, 100, 0}, 10.0f);
    BulletTarget& outside = target(V3{0, -200, 0}, 10.0f);
    Shockwave& s = wave(player);
    EXPECT_EQ(s.playerOwner.get(), player);
    EXPECT_EQ(s.targets.getChildCount(), 3);
    const int32_t before = player->damageDealt;
    std::vector<int> nearTicks, farTicks;
    for (int i = 1; i <= 8; ++i) {
      ASSERT_FALSE(s.bDead) << i;
      const size_t n = near.hits.size(), f = far.hits.size();
      s.tick(0, kDt);
      if (near.hits.size() > n) nearTicks.push_back(i);
      if (far.hits.size() > f) farTicks.push_back(i);
    }
    EXPECT_TRUE(s.bDead);
    EXPECT_EQ(s.progress, 1.0f);
    ASSERT_EQ(nearTicks, std::vector<int>{4});
    EXPECT_EQ(near.hits[0].amount, 1100);
    EXPECT_EQ(near.hits[0].attacker, &s);
    EXPECT_EQ(near.hits[0].sphere, near.sphere);
    EXPECT_EQ(near.hits[0].at, (V3{40, 0, 0}));
    ASSERT_EQ(farTicks, std::vector<int>{8});
    EXPECT_EQ(far.hits[0].amount, 200);
    EXPECT_EQ(far.hits[0].at, (V3{0, 90, 0}));
    EXPECT_TRUE(outside.hits.empty());
    // The heading turned to the last hit; the owner counts what was dealt.
    EXPECT_FLOAT_EQ(s.heading, std::atan2(90.0f, 0.0f));
    EXPECT_EQ(player->damageDealt, before + 2 * 7);
    // The hit entries went; only the untouched one is left.
    EXPECT_EQ(s.targets.getChildCount(), 1);
  });
}

TEST_F(ShockwaveFixture, NoOwnerAnObstacleAHarmlessOwnerOrALateComerIsNeverHit) {
  server([&] {
    BulletTarget& plain = target(V3{0, 0, 0}, 10.0f);
    Shockwave& orphan = wave(nullptr);
    BulletTarget& obstacle = target(V3{0, 0, 0}, 10.0f);
    obstacle.sphere->bObstacle = true;
    BulletTarget& harmless = target(V3{0, 0, 0}, 10.0f);
    harmless.bHarmless = true;
    BulletTarget& offScreen = target(V3{0, 0, 0}, 10.0f);
    offScreen.sphere->bOnScreen = false;
    BulletTarget& disabledLater = target(V3{0, 0, 0}, 10.0f);
    Shockwave& owned = wave(player);
    BulletTarget& lateComer = target(V3{0, 0, 0}, 10.0f);
    disabledLater.sphere->bEnabled = false;
    for (int i = 0; i < 8; ++i) {
      orphan.tick(0, kDt);
      owned.tick(0, kDt);
    }
    EXPECT_TRUE(orphan.bDead);
    EXPECT_TRUE(owned.bDead);
    // The orphan hit nothing; the owned wave only the plain sphere, at once.
    ASSERT_EQ(plain.hits.size(), 1u);
    EXPECT_EQ(plain.hits[0].attacker, &owned);
    EXPECT_EQ(plain.hits[0].amount, int32_t(2000.0f - 1800.0f * 0.125f));
    for (BulletTarget* t : {&obstacle, &harmless, &offScreen, &disabledLater, &lateComer})
      EXPECT_TRUE(t->hits.empty());
  });
}

TEST_F(ShockwaveFixture, AnEnemyWithTwoSpheresInRangeIsHitOncePerSphere) {
  server([&] {
    BulletTarget& t = target(V3{0, 0, 0}, 10.0f);
    // A second sphere of the same owner, kept by another target's container.
    HitSphere* second = target(V3{0, 0, 0}, 5.0f).sphere;
    second->local_attach(&t, V3{20, 0, 0}, 5.0f);
    second->update();
    Shockwave& s = wave(player);
    for (int i = 0; i < 8; ++i) s.tick(0, kDt);
    ASSERT_EQ(t.hits.size(), 2u);
    EXPECT_EQ(t.hits[0].sphere, t.sphere);
    EXPECT_EQ(t.hits[1].sphere, second);
  });
}

TEST_F(ShockwaveFixture, OnlyTheServerEndsTheRingAndWithoutARoleThereAreNoTargets) {
  ASSERT_EQ(ReplicationRole::current, nullptr);
  Shockwave loose;
  loose.local_construct(nullptr, V3{}, 100.0f, 10, 1, 0, 1.0f);
  EXPECT_EQ(loose.targets.getChildCount(), 0);
  // A client's copy grows alike but neither hits nor ends.
  h.asClient(0, [&] {
    BulletTarget t(V3{0, 0, 0}, 10.0f);
    Shockwave copy;
    copy.rate = 1.0;
    copy.radius = 100.0f;
    copy.startDamage = 100;
    copy.targets.addChild(new QelObjectRef(t.sphere));
    for (int i = 0; i < 12; ++i) copy.tick(0, kDt);
    EXPECT_EQ(copy.progress, 1.0f);
    EXPECT_FALSE(copy.bDead);
    EXPECT_TRUE(t.hits.empty());
  });
}

// A server role that records refused calls.
class ShockwaveRefusingRole : public ReplicationRole {
 public:
  ShockwaveRefusingRole() : previous(current) { current = this; }
  ~ShockwaveRefusingRole() override { current = previous; }
  bool isServer() const override { return true; }
  PeerLink* getCallSender() const override { return nullptr; }
  QelBase* lookupObject(int32_t) const override { return nullptr; }
  void registerObject(QelBase*, int32_t) override {}
  void deleteObject(QelBase*) override {}
  void sendRPC(RPC&) override {}
  void rejectCall(const UString& reason) override { rejected.push_back(toUtf8(reason)); }
  std::vector<std::string> rejected;
  ReplicationRole* previous;
};

TEST_F(ShockwaveFixture, AHitCallNamingNoHitSphereIsRefused) {
  ShockwaveRefusingRole role;
  BulletTarget t(V3{0, 0, 0}, 10.0f);
  Shockwave s;
  local_Shockwave_hitObject(&s, &t, 50, V3{10, 10, 0});
  EXPECT_TRUE(t.hits.empty());
  EXPECT_EQ(s.heading, 0.0f);
  EXPECT_EQ(role.rejected.size(), 1u);
  local_Shockwave_hitObject(&s, t.sphere, 50, V3{10, 10, 0});
  ASSERT_EQ(t.hits.size(), 1u);
  EXPECT_EQ(t.hits[0].amount, 50);
  EXPECT_FLOAT_EQ(s.heading, 0.7853982f);
}

TEST_F(ShockwaveFixture, TheStateCrossesTheWireWithoutTheTargets) {
  server([&] {
    target(V3{0, 0, 0}, 10.0f);
    Shockwave& s = wave(player);
    s.progress = 0.25f;
    Packet out(PACKET_NETWORK, 256);
    s.netSerializeState(out);
    Shockwave& copy = make<Shockwave>();
    auto in = readerOf(bytesOf(out));
    copy.netSerializeState(*in);
    EXPECT_FALSE(in->hasError());
    EXPECT_EQ(copy.radius, 100.0f);
    EXPECT_EQ(copy.startDamage, 2000);
    EXPECT_EQ(copy.endDamage, 200);
    EXPECT_EQ(copy.damageTypes, 0x20);
    EXPECT_EQ(copy.rate, 1.0);
    EXPECT_EQ(copy.progress, 0.25f);
    EXPECT_EQ(copy.targets.getChildCount(), 0);
  });
}

} // namespace

}  // namespace ShockwaveTest
