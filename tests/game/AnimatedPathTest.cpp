// The animated path: its phase with and without looping, the offsets that
// objects ask for, the closing segment, the style that only replication sets,
// and the values from peers that it refuses or mends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "object/Packet.h"
#include "support/object/PacketTestUtil.h"
#include "nav/AnimatedPath.h"

namespace AnimatedPathTest {

namespace {

// A straight path of 400 units along x, evenly timed, in two segments.
void buildStraight(AnimatedPath& p) {
  const V3 handle(200.0f / 3, 0, 0);
  p.addSegment(V3(0, 0, 0), handle);
  p.addSegment(V3(200, 0, 0), handle);
  p.addSegment(V3(400, 0, 0), handle);
}

V3 at(const AnimatedPath& p, float offset, float* heading = nullptr) {
  V3 out;
  p.evaluate(&out, heading, offset);
  return out;
}

TEST(AnimatedPath, WithoutLoopingThePhaseStopsAtTheEndAndTrailersAskBehindIt) {
  AnimatedPath p;
  buildStraight(p);
  p.setMotion(0, 0.5f, 0.0f);
  for (int i = 0; i < 120; ++i) p.tick(i / 60.0, 1.0 / 60);
  EXPECT_NEAR(p.phase, 1.0f, 1e-5f);
  for (int i = 0; i < 60; ++i) p.tick(2.0 + i / 60.0, 1.0 / 60);
  EXPECT_EQ(p.phase, 1.0f);
  EXPECT_NEAR(at(p, -0.25f).x, 300.0f, 0.05f);
  // Beyond the ends they pile up there.
  EXPECT_NEAR(at(p, 0.5f).x, 400.0f, 0.05f);
  p.setMotion(0, -0.5f, 0.0f);
  for (int i = 0; i < 240; ++i) p.tick(i / 60.0, 1.0 / 60);
  EXPECT_EQ(p.phase, 0.0f);
}

TEST(AnimatedPath, ALoopingPathWrapsThePhaseAndTheOffsets) {
  AnimatedPath p;
  buildStraight(p);
  p.closeLoop();
  ASSERT_TRUE(p.bLooping);
  ASSERT_TRUE(p.path.bLooping);
  ASSERT_EQ(p.path.getSegmentCount(), 3);
  p.setMotion(0, -0.25f, 0.0f);
  p.tick(0.0, 0.1);
  EXPECT_NEAR(p.phase, 0.975f, 1e-6f);
  EXPECT_LT(p.phase, 1.0f);
  for (float base : {0.0f, 0.3f}) {
    p.phase = base;
    const V3 a = at(p, 0.5f), b = at(p, 1.5f), c = at(p, -0.5f);
    EXPECT_NEAR(b.x, a.x, 1e-3f) << base;
    EXPECT_NEAR(b.y, a.y, 1e-3f) << base;
    EXPECT_NEAR(c.x, a.x, 1e-3f) << base;
  }
}

TEST(AnimatedPath, TheHeadingOffsetIsAddedToEveryHeading) {
  AnimatedPath p;
  buildStraight(p);
  p.setMotion(0, 0.0f, 0.5f);
  float heading = 0.0f;
  at(p, 0.25f, &heading);
  EXPECT_NEAR(heading, 0.5f, 1e-5f);
}

TEST(AnimatedPath, TheStyleReachesThePathOnlyThroughReplication) {
  AnimatedPath p;
  buildStraight(p);
  p.setMotion(1, 0.0f, 0.0f);
  EXPECT_EQ(p.pathStyle, 1);
  EXPECT_EQ(p.path.style, BezierPath::STYLE_CURVED);
  p.netPostReplicate();
  EXPECT_EQ(p.path.style, BezierPath::STYLE_LINEAR);
}

TEST(AnimatedPath, ClosingAPathWithoutASegmentDoesNothing) {
  AnimatedPath empty;
  empty.closeLoop();
  EXPECT_FALSE(empty.bLooping);
  EXPECT_EQ(empty.path.getSegmentCount(), 0);
  // One vertex is no segment yet.
  empty.addSegment(V3(5, 5, 0), V3(1, 0, 0));
  empty.closeLoop();
  EXPECT_FALSE(empty.path.bLooping);
  // Asked for a point, a path without segments gives the origin.
  float heading = 1.0f;
  empty.setMotion(0, 0.0f, 0.25f);
  EXPECT_EQ(at(empty, 0.3f, &heading), V3());
  EXPECT_EQ(heading, 0.25f);
}

TEST(AnimatedPath, AStyleOutsideTheThreeAndFloatsThatAreNotFiniteAreDropped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AnimatedPath p;
  buildStraight(p);
  p.local_setMotion(2, 0.25f, 0.5f);
  for (int32_t style : {3, -1, 1000}) {
    p.local_setMotion(style, 9.0f, 9.0f);
    EXPECT_EQ(p.pathStyle, 2) << style;
    EXPECT_EQ(p.speed, 0.25f) << style;
  }
  p.local_setMotion(1, nan, std::numeric_limits<float>::infinity());
  EXPECT_EQ(p.speed, 0.0f);
  EXPECT_EQ(p.headingOffset, 0.0f);
  p.local_addSegment(V3(nan, 10, 0), V3(1, nan, 0));
  V3 point, tangent;
  p.path.getVertex(p.path.getSegmentCount(), &point, &tangent);
  EXPECT_EQ(point, V3(0, 10, 0));
  EXPECT_EQ(tangent, V3(1, 0, 0));
}

bool copyState(AnimatedPath& from, AnimatedPath& to) {
  Packet w(PACKET_NETWORK, 512);
  from.netSerializeState(w);
  auto r = readerOf(bytesOf(w));
  to.netSerializeState(*r);
  return !r->hasError();
}

TEST(AnimatedPath, TheStateCarriesThePathAndTheMotion) {
  AnimatedPath sent;
  buildStraight(sent);
  sent.closeLoop();
  sent.setMotion(2, 0.25f, -0.5f);
  sent.phase = 0.375f;
  AnimatedPath read;
  ASSERT_TRUE(copyState(sent, read));
  read.netPostReplicate();
  EXPECT_EQ(read.pathStyle, 2);
  EXPECT_EQ(read.path.style, 2);
  EXPECT_EQ(read.speed, 0.25f);
  EXPECT_EQ(read.headingOffset, -0.5f);
  EXPECT_EQ(read.phase, 0.375f);
  EXPECT_TRUE(read.bLooping);
  EXPECT_EQ(read.path.getSegmentCount(), 3);
  EXPECT_NEAR(at(read, 0.1f).x, at(sent, 0.1f).x, 0.5f);
  // A style outside the three is refused with the whole state.
  sent.pathStyle = 5;
  sent.speed = 3.0f;
  EXPECT_FALSE(copyState(sent, read));
  EXPECT_EQ(read.pathStyle, 2);
  EXPECT_EQ(read.speed, 0.25f);
  // The 16-bit floats have no codes for infinities and NaNs: whatever a
  // peer sends arrives finite, the phase within the path.
  sent.pathStyle = 0;
  sent.speed = std::numeric_limits<float>::infinity();
  sent.phase = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(copyState(sent, read));
  EXPECT_TRUE(std::isfinite(read.speed));
  EXPECT_GE(read.phase, 0.0f);
  EXPECT_LE(read.phase, 1.0f);
}

}  // namespace

}  // namespace AnimatedPathTest
