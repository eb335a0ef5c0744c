// The route commands: the progress and its rate, the Bezier route with its
// range, easing and closed paths, the variants' own steps, the straight move,
// and calls and states from a peer in forms that cannot be used.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavigationTestKit.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "support/object/PacketTestUtil.h"
#include "nav/NavigationCalls.h"

namespace NavGotoTest {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A straight route along +x from the origin, of the given length.
void buildStraight(NavGotoBezier& route, float length) {
  route.local_setPath(V3(0, 0, 0), V3(length / 3, 0, 0));
  route.local_setPath(V3(length, 0, 0), V3(length / 3, 0, 0));
}

// A closed square of side 200 around the origin's corner.
void buildClosedSquare(NavGotoBezier& route) {
  route.local_setPathStyle(BezierPath::STYLE_LINEAR);
  route.local_setPath(V3(0, 0, 0), V3(50, 0, 0));
  route.local_setPath(V3(200, 0, 0), V3(0, 50, 0));
  route.local_setPath(V3(200, 200, 0), V3(-50, 0, 0));
  route.local_setPath(V3(0, 200, 0), V3(0, -50, 0));
  route.local_addPathSegment();
}

// A call as a peer's payload delivers it: its arguments written and read in
// their wire forms, then run on the target.
template <class Call, class... A>
void runAsReceived(QelBase* target, A... values) {
  Call sent;
  sent.args = typename Call::Arguments(values...);
  Packet w(PACKET_NETWORK, 256);
  sent.serialize(w);
  Call received;
  auto r = readerOf(bytesOf(w));
  received.serialize(*r);
  ASSERT_FALSE(r->hasError());
  received.target = target;
  received.execute();
}

TEST(NavGoto, TheRateTakesTheSpeedAsProgressOrAsUnitsOverTheRange) {
  // Time-based 0.5: two seconds whatever the length.
  for (float length : {30.0f, 500.0f, 4000.0f}) {
    NavGotoBezier route;
    buildStraight(route, length);
    route.local_setSpeed(0.5f, true);
    route.local_start(V3(), 0.0f, nullptr);
    EXPECT_EQ(ticksUntilDone(route, 0.25, 100), 8) << length;
    EXPECT_EQ(route.progress, 1.0f);
  }
  // 100 units per second over half of a 500-unit path: 2.5 seconds.
  NavGotoBezier half;
  buildStraight(half, 500.0f);
  ASSERT_NEAR(half.path.length, 500.0f, 0.05f);
  half.local_setSpeed(100.0f, false);
  half.local_setRange(0.0f, 0.5f);
  half.local_start(V3(), 0.0f, nullptr);
  const int ticks = ticksUntilDone(half, 0.1, 100);
  EXPECT_GE(ticks, 25);
  EXPECT_LE(ticks, 26);
  EXPECT_NEAR(half.position.x, 250.0f, 0.5f);
}

TEST(NavGoto, AReversedRangeRunsBackwardsWithForwardHeadings) {
  NavGotoBezier route;
  buildStraight(route, 300.0f);
  route.local_setRange(1.0f, 0.0f);
  route.local_setSpeed(1.0f, true);
  route.local_start(V3(), 0.0f, nullptr);
  float lastX = 1e9f;
  for (int i = 0; i < 4; ++i) {
    route.tick(i * 0.25, 0.25);
    EXPECT_LT(route.position.x, lastX) << i;
    EXPECT_NEAR(route.heading, 0.0f, 1e-4f) << i;
    lastX = route.position.x;
  }
  EXPECT_NEAR(route.position.x, 0.0f, 0.01f);
}

TEST(NavGoto, AClosedPathWrapsAndARangeBeyondOneGoesRoundAgain) {
  NavGotoBezier route;
  buildClosedSquare(route);
  EXPECT_TRUE(route.path.bLooping);
  ASSERT_EQ(route.path.getSegmentCount(), 4);
  route.local_setRange(0.0f, 2.0f);
  route.local_setSpeed(0.125f, true);
  route.local_start(V3(), 0.0f, nullptr);
  // Progress 1/8 steps: a quarter of a round each, so every corner comes
  // twice, the start three times.
  const V3 corners[] = {{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}};
  for (int i = 1; i <= 8; ++i) {
    route.tick(i, 1.0);
    const V3 want = corners[i % 4];
    EXPECT_NEAR(route.position.x, want.x, 0.05f) << i;
    EXPECT_NEAR(route.position.y, want.y, 0.05f) << i;
  }
  EXPECT_TRUE(route.bDone);
}

TEST(NavGoto, TheConstantCurveHoldsTheRangesStartUntilTheEnd) {
  NavGotoBezier route;
  buildStraight(route, 400.0f);
  route.local_setRange(0.25f, 1.0f);
  route.local_setCurve(0);
  route.local_setSpeed(0.5f, true);
  route.local_start(V3(), 0.0f, nullptr);
  for (int i = 0; i < 8; ++i) {
    route.tick(i * 0.25, 0.25);
    EXPECT_NEAR(route.position.x, 100.0f, 0.05f) << i;
  }
  EXPECT_TRUE(route.bDone);
}

TEST(NavGoto, TheStraightMoveFacesItsPointAndSettlesThere) {
  NavGotoPoint move;
  move.local_setup(50.0f, false, V3(30, 40, 0));
  move.local_start(V3(0, 0, 0), 2.0f, nullptr);
  EXPECT_FLOAT_EQ(move.heading, std::atan2(40.0f, 30.0f));
  EXPECT_EQ(ticksUntilDone(move, 0.25, 10), 4);
  for (int i = 0; i < 3; ++i) {
    move.tick(1.0 + i, 0.25);
    EXPECT_EQ(move.position, V3(30, 40, 0));
    EXPECT_FLOAT_EQ(move.heading, std::atan2(40.0f, 30.0f));
  }
}

TEST(NavGoto, RoutesOfNoLengthEndAtOnce) {
  NavGotoPoint home;
  home.local_setup(50.0f, false, V3(7, 8, 0));
  home.local_start(V3(7, 8, 0), 0.0f, nullptr);
  home.tick(0.0, 1.0 / 60);
  EXPECT_TRUE(home.bDone);
  EXPECT_EQ(home.position, V3(7, 8, 0));

  NavGotoBezier empty;
  buildStraight(empty, 100.0f);
  empty.local_setRange(0.4f, 0.4f);
  empty.local_setSpeed(100.0f, false);
  empty.local_start(V3(), 0.0f, nullptr);
  empty.tick(0.0, 1.0 / 60);
  EXPECT_TRUE(empty.bDone);
  EXPECT_TRUE(std::isfinite(empty.position.x));
  EXPECT_NEAR(empty.position.x, 40.0f, 0.05f);
}

TEST(NavGoto, TheOscillationMovesSidewaysAndLeansIntoTheSwing) {
  NavGotoBezierOscillate swing;
  buildStraight(swing, 400.0f);
  // Phase 0 and no phase rate: a full swing to the left of the +x heading,
  // the heading turned half way to pi/2.
  swing.local_setup(0.0f, true, 10.0f, 0.0, 0.0f, 0.5f);
  swing.local_start(V3(), 0.0f, nullptr);
  swing.tick(0.0, 0.0);
  EXPECT_NEAR(swing.position.y, 10.0f, 1e-4f);
  EXPECT_NEAR(swing.heading, kPi / 4, 1e-5f);
  // Half a turn later the swing is to the right; the lean is back to 0 from
  // below: the angle went the short way round.
  swing.local_setup(0.0f, true, 10.0f, kPi, 0.0f, 0.5f);
  swing.tick(0.0, 1.0);
  EXPECT_NEAR(swing.position.y, -10.0f, 1e-3f);
  const float lean = InterpolatedValue::wrapAngle(swing.heading);
  EXPECT_NEAR(std::fmin(lean, InterpolatedValue::TWO_PI - lean), kPi / 4, 1e-4f);
}

TEST(NavGoto, TheForwardRouteLeavesFromTheInheritedPoseAlongItsHeading) {
  for (float distance : {0.0f, 60.0f}) {
    NavGotoBezierForward route;
    route.local_setup(0.25f, true, distance);
    buildStraight(route, 300.0f);
    route.local_start(V3(-50, 20, 0), kPi / 2, nullptr);
    V3 point, tangent;
    route.path.getVertex(0, &point, &tangent);
    EXPECT_EQ(point, V3(-50, 20, 0)) << distance;
    EXPECT_NEAR(tangent.x, 0.0f, 1e-5f) << distance;
    EXPECT_NEAR(tangent.y, distance, 1e-4f) << distance;
    route.tick(0.0, 0.0);
    EXPECT_NEAR(route.position.x, -50.0f, 1e-3f) << distance;
    EXPECT_NEAR(route.position.y, 20.0f, 1e-3f) << distance;
    // A zero tangent leaves straight for the far control point, which lies
    // to the lower right of the start; a tangent up leaves upwards.
    route.tick(0.1, 0.1);
    if (distance == 0.0f) {
      EXPECT_LT(route.position.y, 20.0f);
    } else {
      EXPECT_GT(route.position.y, 20.0f);
    }
  }
}

TEST(NavGoto, TheAnchoredRouteIsShiftedByItsAnchor) {
  NavGotoBezierAnchored route;
  buildStraight(route, 100.0f);
  route.anchor = V3(1000, -300, 0);
  route.local_setSpeed(1.0f, true);
  route.local_start(V3(), 0.0f, nullptr);
  route.tick(0.0, 0.5);
  EXPECT_NEAR(route.position.x, 1050.0f, 0.05f);
  EXPECT_NEAR(route.position.y, -300.0f, 1e-4f);
}

TEST(NavGoto, TheStatesTravelWithTheirVariantsFields) {
  NavGotoBezierSqueeze sent;
  buildStraight(sent, 200.0f);
  sent.local_setSpeed(40.0f, false);
  sent.local_setCurve(5);
  sent.local_setPathStyle(BezierPath::STYLE_MIXED);
  sent.local_setRange(0.25f, 0.75f);
  sent.local_setOffCenter(-0.5f, 0.5f, 3);
  sent.local_setSqueeze(2.0f, 0.5f, 7);
  sent.local_start(V3(), 0.0f, nullptr);
  sent.tick(0.0, 0.5);
  Packet w(PACKET_NETWORK, 1024);
  sent.netSerializeState(w);

  NavGotoBezierSqueeze read;
  auto r = readerOf(bytesOf(w));
  read.netSerializeState(*r);
  ASSERT_FALSE(r->hasError());
  read.netPostReplicate();
  EXPECT_EQ(read.path.getSegmentCount(), 1);
  EXPECT_EQ(read.path.style, BezierPath::STYLE_MIXED);
  EXPECT_EQ(read.curveEasing, 5);
  EXPECT_EQ(read.speed, 40.0f);
  EXPECT_EQ(read.progress, Wire::float16Value(sent.progress));
  EXPECT_EQ(read.stopCurveA, 0.75f);
  EXPECT_EQ(read.offCenterStart, -0.5f);
  EXPECT_EQ(read.squeezeInterpolation, 7);
  EXPECT_EQ(read.squeezeStop, 0.5f);

  // A curve or a style that does not exist spoils the state.
  for (int field = 0; field < 2; ++field) {
    NavGotoBezierSqueeze bad;
    buildStraight(bad, 10.0f);
    if (field == 0) bad.pathStyle = 3;
    else bad.squeezeInterpolation = 18;
    Packet wb(PACKET_NETWORK, 1024);
    bad.netSerializeState(wb);
    NavGotoBezierSqueeze target;
    auto rb = readerOf(bytesOf(wb));
    target.netSerializeState(*rb);
    EXPECT_TRUE(rb->hasError()) << field;
    EXPECT_EQ(target.pathStyle, 0) << field;
    EXPECT_EQ(target.squeezeInterpolation, 0) << field;
  }
}

TEST(NavGoto, UnusableNumbersFromAPeerAreDroppedOrTakenAsZero) {
  NavGotoBezierSqueeze route;
  buildStraight(route, 100.0f);
  route.curveEasing = 4;
  runAsReceived<RPC_NavGoto_setCurve>(&route, 18);
  runAsReceived<RPC_NavGoto_setCurve>(&route, -1);
  EXPECT_EQ(route.curveEasing, 4);
  runAsReceived<RPC_NavGotoBezier_setPathStyle>(&route, 3);
  EXPECT_EQ(route.pathStyle, 0);
  EXPECT_EQ(route.path.style, 0);
  runAsReceived<RPC_NavGotoBezierSqueeze_setOffCenter>(&route, 0.5f, 1.0f, 18);
  runAsReceived<RPC_NavGotoBezierSqueeze_setSqueeze>(&route, 0.5f, 1.0f, 99);
  EXPECT_EQ(route.offCenterStop, 0.0f);
  EXPECT_EQ(route.squeezeStart, 1.0f);
  EXPECT_EQ(route.squeezeInterpolation, 0);

  // Half precision has no NaN nor infinity: the most a peer can send is the
  // format's largest number, and a range that far stays on the path.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  runAsReceived<RPC_NavGotoBezier_setRange>(&route, 0.0f, kInf);
  EXPECT_GT(route.stopCurveA, 1e5f);
  runAsReceived<RPC_NavGoto_setSpeed>(&route, kInf, true);
  route.local_start(V3(), 0.0f, nullptr);
  route.tick(0.0, 0.1);
  EXPECT_TRUE(route.bDone);
  EXPECT_NEAR(route.position.x, 100.0f, 0.01f);

  // The random curve's range travels as raw 32-bit floats, which carry them:
  // they are taken as 0, in a call and in a state.
  NavGotoCurve curve;
  runAsReceived<RPC_NavGotoCurve_setup>(&curve, 1.0f, true, kNaN, kInf, 0.5f, -kInf, 20.0f);
  EXPECT_EQ(curve.rangeX1, 0.0f);
  EXPECT_EQ(curve.rangeY1, 0.0f);
  EXPECT_EQ(curve.rangeX2, 0.5f);
  EXPECT_EQ(curve.rangeY2, 0.0f);
  EXPECT_FALSE(curve.bAbsoluteRange);
  NavGotoCurve sent;
  sent.rangeX2 = kNaN;
  sent.rangeY1 = 12.0f;
  Packet w(PACKET_NETWORK, 512);
  sent.netSerializeState(w);
  NavGotoCurve read;
  auto r = readerOf(bytesOf(w));
  read.netSerializeState(*r);
  ASSERT_FALSE(r->hasError());
  EXPECT_EQ(read.rangeX2, 0.0f);
  EXPECT_EQ(read.rangeY1, 12.0f);
}

TEST(NavGoto, ARouteWithoutASegmentHoldsTheInheritedPoseAndEnds) {
  NavGotoBezier route;
  runAsReceived<RPC_NavGoto_setSpeed>(&route, 100.0f, false);
  // Closing a path that has none does nothing either.
  runAsReceived<RPC_NavGotoBezier_addPathSegment>(&route);
  EXPECT_FALSE(route.path.bLooping);
  runAsReceived<RPC_NavCommand_start>(&route, V3(12, -34, 0), 1.5f, static_cast<QelBase*>(nullptr));
  route.tick(0.0, 1.0 / 60);
  EXPECT_TRUE(route.bDone);
  EXPECT_EQ(route.position, V3(12, -34, 0));
  EXPECT_EQ(route.heading, 1.5f);
  route.render();
}

TEST(NavGoto, TheCommandsOwnStartCallsRunTheStartAndRefuseATargetOfTheWrongKind) {
  RecordingRole role;
  NavGotoPoint move;
  move.local_setup(1.0f, true, V3(100, 0, 0));
  runAsReceived<RPC_NavGotoPoint_start>(&move, V3(-100, 0, 0), 0.0f, static_cast<QelBase*>(nullptr));
  EXPECT_EQ(move.from, V3(-100, 0, 0));
  NavGotoPoint other;
  move.from = V3();
  local_NavCommand_startByCall(&move, V3(5, 5, 0), 0.0f, &other);
  EXPECT_EQ(role.rejected.size(), 1u);
  EXPECT_EQ(move.from, V3());
}

}  // namespace

}  // namespace NavGotoTest
