// The photon swarm's shots: the course laid in the launch frame, the ribbon's
// back point held at the course's start while the shot is young, the front
// part's beam test on the server (the nearest sphere to its back end, the
// earlier of equal ones), the end after a hit, the straight flight past the
// course and the end outside the field, the end without a course, and the
// state a client receives.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bullets/BulletSwarm.h"
#include "game/SoloServerFixture.h"
#include "gfx/RibbonQuad.h"
#include "nav/BezierPathSegment.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "support/game/BulletTarget.h"
#include "support/object/PacketTestUtil.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

namespace SwarmShotTest {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct SwarmFixture : SoloServerFixture {
  // A strong photon launched at the point along x at 1000 a second on a
  // straight course 1000 long, ready to move in this frame.
  BulletSwarm& straightShot(V3 at = V3{0, 0, 0}) {
    BulletSwarm& shot = make<BulletSwarm2>();
    shot.launch(player, at, 0.0f, 1000.0f);
    shot.setCourse(V3{0, 0, 0}, V3{75, 0, 0});
    shot.setCourse(V3{1000, 0, 0}, V3{75, 0, 0});
    shot.launchFrame = -1;
    return shot;
  }
  // The field from -500 to 1500 across and -500 to 500 up.
  void wideField() { gc->visibleRect = GameWorld::Rect{-500, 500, 1500, -500}; }
};

TEST_F(SwarmFixture, ACourseIsLaidInTheLaunchFrameAndTheBackPointWaitsAtItsStart) {
  server([&] {
    BulletSwarm& shot = make<BulletSwarm1>();
    EXPECT_EQ(shot.damage, 100);
    EXPECT_EQ(shot.damageFlags, 8u);
    EXPECT_FALSE(shot.bDestroyOnImpact);
    // Heading up, to 16-bit precision as the call carries it.
    const float a = Wire::float16Value(kPi / 2);
    shot.launch(player, V3{10, 20, 0}, a, 1000.0f);
    ASSERT_EQ(shot.heading, a);
    EXPECT_TRUE(shot.bPlayerShot);
    shot.setCourse(V3{0, 0, 0}, V3{75, 0, 0});
    EXPECT_EQ(shot.course.getSegmentCount(), 0);
    shot.setCourse(V3{100, 50, 0}, V3{75, 0, 0});
    ASSERT_EQ(shot.course.getSegmentCount(), 1);
    const BezierPathSegment* segment = shot.course.getSegment(0);
    // 100 ahead (up) and 50 to the left (negative x) of the launch point.
    EXPECT_NEAR(segment->p0.x, 10.0f, 1e-4f);
    EXPECT_NEAR(segment->p0.y, 20.0f, 1e-4f);
    EXPECT_NEAR(segment->p1.x, 10.0f - 50.0f, 0.06f);
    EXPECT_NEAR(segment->p1.y, 20.0f + 100.0f, 0.03f);
    EXPECT_NEAR(segment->p1.x, 10.0f + 100.0f * std::cos(a) - 50.0f * std::sin(a), 1e-4f);
    EXPECT_NEAR(segment->p1.y, 20.0f + 100.0f * std::sin(a) + 50.0f * std::cos(a), 1e-4f);
    EXPECT_NEAR(segment->d1.x, 75.0f * std::cos(a), 1e-4f);
    EXPECT_NEAR(segment->d1.y, 75.0f * std::sin(a), 1e-4f);
    // Younger than the ribbon: the shot's place is the course's start.
    const float w = shot.ribbonLength();
    ASSERT_GT(w, 0.0f);
    shot.launchFrame = -1;
    shot.tick(0, 0.5 * w / 1000.0);
    EXPECT_FLOAT_EQ(shot.travelled, 0.5f * w);
    EXPECT_NEAR(shot.position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(shot.position.y, 20.0f, 1e-4f);
    // Once older, it trails its front by the ribbon's length.
    shot.tick(0, w / 1000.0);
    const V3 expected = shot.coursePoint(shot.travelled - w);
    EXPECT_NEAR(shot.position.x, expected.x, 1e-4f);
    EXPECT_NEAR(shot.position.y, expected.y, 1e-4f);
  });
}

TEST_F(SwarmFixture, TheFrontPartHitsTheSphereNearestItsBackEndAndTheEarlierOfEqualOnes) {
  const struct Case {
    float firstX, secondX;
    int hitIndex;
  } cases[] = {{320, 300, 1}, {300, 320, 0}, {310, 310, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstX);
    server([&] {
      BulletTarget& a = make<BulletTarget>(V3{c.firstX, 0, 0}, 2.0f);
      BulletTarget& b = make<BulletTarget>(V3{c.secondX, 0, 0}, 2.0f);
      listEnemySpheres(*gc, {a.sphere, b.sphere});
      BulletSwarm& shot = straightShot();
      // s = 360: the tested part runs from 360 - 0.5 W to 360.
      shot.tick(0, 0.36);
      BulletTarget& hit = c.hitIndex == 0 ? a : b;
      BulletTarget& missed = c.hitIndex == 0 ? b : a;
      ASSERT_EQ(hit.hits.size(), 1u);
      EXPECT_TRUE(missed.hits.empty());
      EXPECT_EQ(hit.hits[0].amount, 150);
      EXPECT_TRUE(shot.bEnded);
      EXPECT_TRUE(shot.headSprite.bNoRender);
      // Where the beam first touches the sphere, on the course.
      const float nearX = std::min(c.firstX, c.secondX);
      EXPECT_NEAR(hit.hits[0].at.x, nearX - 2.0f, 1.0f);
      EXPECT_NEAR(hit.hits[0].at.y, 0.0f, 1e-3f);
      EXPECT_NEAR(shot.coursePoint(shot.endDistance).x, nearX - 2.0f, 1.0f);
      EXPECT_FALSE(shot.bDead);
      // Ended: nothing more is tested, and it dies once its tail passed the end.
      BulletTarget& ahead = make<BulletTarget>(V3{400, 0, 0}, 2.0f);
      listEnemySpheres(*gc, {a.sphere, b.sphere, ahead.sphere});
      const float w = shot.ribbonLength();
      while (!shot.bDead && shot.travelled < 2000.0f) {
        shot.tick(0, 0.01);
        if (!shot.bDead) {
          EXPECT_LE(shot.travelled, shot.endDistance + w + 1e-3f);
        }
      }
      EXPECT_TRUE(shot.bDead);
      EXPECT_GT(shot.travelled, shot.endDistance + w);
      EXPECT_LT(shot.travelled, shot.endDistance + w + 10.0f + 1e-3f);
      EXPECT_EQ(hit.hits.size(), 1u);
      EXPECT_TRUE(missed.hits.empty());
      EXPECT_TRUE(ahead.hits.empty());
    });
  }
}

TEST_F(SwarmFixture, PastItsCourseItFliesStraightOnAndEndsOutsideTheField) {
  server([&] {
    listEnemySpheres(*gc, {});
    wideField();
    BulletSwarm& shot = straightShot(V3{0, 100, 0});
    const float w = shot.ribbonLength();
    shot.tick(0, 1.2);
    EXPECT_FALSE(shot.bDead);
    EXPECT_NEAR(shot.position.x, 1200.0f - w, 0.5f);
    EXPECT_NEAR(shot.position.y, 100.0f, 1e-3f);
    // The back point at 1499 is inside; past the right edge the shot ends.
    shot.tick(0, (1499.0 + w - 1200.0) / 1000.0);
    EXPECT_FALSE(shot.bDead);
    shot.tick(0, 0.002);
    EXPECT_TRUE(shot.bDead);
  });
}

TEST_F(SwarmFixture, AShotWithoutACourseEndsWithoutAFatalCheck) {
  server([&] {
    for (int calls : {0, 1}) {
      BulletSwarm& shot = make<BulletSwarm1>();
      shot.launch(player, V3{0, 0, 0}, 0.0f, 1000.0f);
      if (calls == 1) shot.setCourse(V3{0, 0, 0}, V3{75, 0, 0});
      shot.launchFrame = -1;
      shot.tick(0, 0.1);
      EXPECT_TRUE(shot.bDead) << calls;
    }
  });
}

TEST_F(SwarmFixture, TheStateCarriesTheCourseTheEndAndTheFlightWithoutZ) {
  server([&] {
    BulletSwarm& sent = straightShot(V3{10, 20, 0});
    sent.launchPosition.z = 7.0f;
    sent.tick(0, 0.25);
    sent.local_setEnd(200.0f);
    Packet out(PACKET_NETWORK, 512);
    sent.netSerializeState(out);
    BulletSwarm& got = make<BulletSwarm1>();
    auto in = readerOf(bytesOf(out));
    got.netSerializeState(*in);
    EXPECT_FALSE(in->hasError());
    EXPECT_EQ(sent.launchPosition.z, 0.0f);
    EXPECT_EQ(got.course.getSegmentCount(), 1);
    EXPECT_TRUE(got.bEnded);
    EXPECT_EQ(got.endDistance, 200.0f);
    EXPECT_EQ(got.travelled, 250.0f);
    EXPECT_EQ(got.launchPosition, (V3{10, 20, 0}));
    EXPECT_EQ(got.speed, 1000.0f);
    // A state without a course leaves the shot to end on its first tick.
    BulletSwarm& none = make<BulletSwarm1>();
    Packet empty(PACKET_NETWORK, 512);
    none.netSerializeState(empty);
    BulletSwarm& reader = make<BulletSwarm1>();
    auto emptyIn = readerOf(bytesOf(empty));
    reader.netSerializeState(*emptyIn);
    EXPECT_EQ(reader.course.getSegmentCount(), 0);
    reader.tick(0, 0.1);
    EXPECT_TRUE(reader.bDead);
  });
}

}  // namespace

}  // namespace SwarmShotTest
