// The in-game paths: the segments' polyline lengths and angle tables, the
// distance-to-parameter mapping, the ends' extensions and looping, the three
// styles, vertex edits, the replicated form; and the level documents'
// vertices and segments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Easing.h"
#include "base/StringUtils.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/RPCCall.h"
#include "support/object/PacketTestUtil.h"
#include "nav/BezierPath.h"
#include "nav/BezierPathSegment.h"
#include "editor/BezierSegment.h"
#include "editor/BezierVertex.h"
#include "editor/EditorBezierPath.h"
#include "nav/NavigationCalls.h"
#include "rpc/BezierSegmentRPCTable.h"

namespace BezierPathTest {

namespace {

constexpr float kPi = 3.14159265f;

// A straight path along x from the origin, 100 units long.
void buildStraight(BezierPath& path) {
  // The first call only stores a vertex and the second closes the segment, so two calls make one
  // segment. Zero tangents keep it straight, which lets the tests name exact points.
  path.addSegment(V3(0, 0, 0), V3());
  path.addSegment(V3(100, 0, 0), V3());
}

// Three curved segments through four vertices.
void buildCurved(BezierPath& path) {
  // Four calls give three segments. The tangents bend them away from their chords, so a mix-up of
  // curve and chord shows in the results.
  path.addSegment(V3(0, 0, 0), V3(40, 40, 0));
  path.addSegment(V3(100, 20, 0), V3(30, -50, 0));
  path.addSegment(V3(180, -40, 0), V3(60, 0, 0));
  path.addSegment(V3(250, 30, 0), V3(0, 70, 0));
}

// For points reached through summed lengths or wrapped distances, which carry rounding; results
// that must match to the bit use EXPECT_EQ instead.
void expectNear(V3 a, V3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A zero tangent has no direction of its own, so even the end angles must come from the chord: pi
// / 4 for (70, 70), with a length of about 98.99.
TEST(BezierPathSegment, ZeroTangentsGiveTheChordsAnglesAndLength) {
  BezierPathSegment s(V3(0, 0, 0), V3(), V3(70, 70, 0), V3());
  for (float a : s.angles) EXPECT_EQ(a, s.angles[0]);
  EXPECT_NEAR(s.angles[0], kPi / 4, 1e-6f);
  EXPECT_NEAR(s.length, 70.0f * std::sqrt(2.0f), 1e-3f);
  // A tangent at the end gives the last angle its direction.
  BezierPathSegment bent(V3(0, 0, 0), V3(), V3(70, 70, 0), V3(0, 10, 0));
  // The last of the eight angles follows the end tangent (0, 10), straight up, instead of the
  // chord's pi / 4.
  EXPECT_NEAR(bent.angles[7], kPi / 2, 1e-6f);
}

TEST(BezierPathSegment, AngleAtBlendsTheShortWayRoundAndEndsOnTheLastAngle) {
  BezierPathSegment s;
  // The table is filled by hand to test angleAt apart from the code that builds it. Eight entries
  // span seven intervals, so 0.5 / 7 is midway between the first two and the blend gives about
  // 3.1416.
  s.angles = {3.0f, -3.0f, -3.0f, -3.0f, -3.0f, -3.0f, -3.0f, 1.0f};
  // 3.0 and -3.0 (3.283 wrapped) lie 0.283 apart across pi, not 6 apart.
  EXPECT_NEAR(s.angleAt(0.5f / 7.0f), 3.0f + 0.5f * (2 * kPi - 6.0f), 1e-5f);
  EXPECT_EQ(s.angleAt(1.0f), 1.0f);
  // Parameters outside 0 to 1 are clamped: 2 reads the last entry and -1 the first, with no
  // extrapolation.
  EXPECT_EQ(s.angleAt(2.0f), 1.0f);
  EXPECT_NEAR(s.angleAt(-1.0f), 3.0f, 1e-6f);
}

TEST(BezierPath, AddSegmentWaitsForTheSecondVertexThenChains) {
  BezierPath path;
  path.addSegment(V3(1, 2, 0), V3(3, 4, 0));
  EXPECT_TRUE(path.bHasPendingVertex);
  EXPECT_EQ(path.getSegmentCount(), 0);
  // A pending vertex is not yet a path, so evaluating it must stop on the assertion. The death
  // test runs in a child process, so the path here goes on unchanged.
  EXPECT_DEATH(
      {
        V3 out;
        path.evaluate(&out, nullptr, 0.0f, false, false);
      },
      "!segments.isEmpty\\(\\)");
  path.addSegment(V3(50, 0, 0), V3(0, 10, 0));
  // Once a segment exists, one more vertex is enough: the new segment starts at the previous end
  // and shares its tangent.
  path.addSegment(V3(90, 0, 0), V3(10, 0, 0));
  ASSERT_EQ(path.getSegmentCount(), 2);
  EXPECT_FALSE(path.bHasPendingVertex);
  EXPECT_EQ(path.getSegment(1)->p0, V3(50, 0, 0));
  EXPECT_EQ(path.getSegment(1)->d0, V3(0, 10, 0));
  EXPECT_EQ(path.length, path.getSegment(0)->length + path.getSegment(1)->length);
  V3 p, d;
  path.getVertex(0, &p, &d);
  EXPECT_EQ(p, V3(1, 2, 0));
  EXPECT_EQ(d, V3(3, 4, 0));
  // An index past the last vertex gives the last segment's end: here vertices 0 to 2 exist and 5
  // reads vertex 2.
  path.getVertex(5, &p, nullptr);
  EXPECT_EQ(p, V3(90, 0, 0));
}

TEST(BezierPath, DistanceMapsToSegmentAndParameterByThePolyline) {
  BezierPath path;
  buildCurved(path);
  const BezierPathSegment* s0 = path.getSegment(0);
  const BezierPathSegment* s1 = path.getSegment(1);
  float t = -1.0f;
  // The parameter is the distance left within the segment divided by that segment's polyline
  // length, so half the length gives 0.5.
  EXPECT_EQ(path.findSegment(0.5f * s0->length, &t), s0);
  EXPECT_NEAR(t, 0.5f, 1e-5f);
  EXPECT_EQ(path.findSegment(s0->length + 0.25f * s1->length, &t), s1);
  EXPECT_NEAR(t, 0.25f, 1e-4f);
  // Past the end (and at it): the last segment's end.
  EXPECT_EQ(path.findSegment(path.length + 50.0f, &t), path.getSegment(2));
  EXPECT_EQ(t, 1.0f);
  // findSegment itself never extends the path: a negative distance gives the first segment at
  // parameter 0.
  EXPECT_EQ(path.findSegment(-5.0f, &t), s0);
  EXPECT_EQ(t, 0.0f);
  // The point at a boundary is continuous.
  V3 before, after;
  // The two distances lie 0.002 apart on either side of the joint, so the points may differ
  // slightly but must not jump.
  path.evaluate(&before, nullptr, s0->length - 1e-3f, false, false);
  path.evaluate(&after, nullptr, s0->length + 1e-3f, false, false);
  expectNear(before, after, 1e-2f);
}

TEST(BezierPath, TheEndsExtendOnlyWithTheirFlags) {
  BezierPath path;
  buildStraight(path);
  V3 out;
  // Starts at a value the straight path cannot give, so the 0 checked below must have been written
  // by evaluate.
  float angle = 9.0f;
  path.evaluate(&out, &angle, -10.0f, true, false);
  expectNear(out, V3(-10, 0, 0), 1e-5f);
  EXPECT_EQ(angle, 0.0f);
  // The first flag extends before the start and the second past the end. Here only the wrong one
  // is set, so the point stays at the start.
  path.evaluate(&out, nullptr, -10.0f, false, true);
  expectNear(out, V3(0, 0, 0), 1e-5f);
  path.evaluate(&out, nullptr, path.length + 20.0f, false, true);
  expectNear(out, V3(120, 0, 0), 1e-3f);
  path.evaluate(&out, nullptr, path.length + 20.0f, true, false);
  expectNear(out, V3(100, 0, 0), 1e-3f);
  // The layout interface runs on past both ends.
  const PathCurve& curve = path;
  expectNear(curve.evaluate(-10.0f, nullptr), V3(-10, 0, 0), 1e-5f);
  EXPECT_EQ(curve.getTotalLength(), path.length);
}

TEST(BezierPath, LoopingWrapsTheDistanceRoundTheLength) {
  BezierPath path;
  buildCurved(path);
  path.bLooping = true;
  V3 a, b;
  float angleA = 0.0f, angleB = 0.0f;
  path.evaluate(&a, &angleA, 5.0f, false, false);
  // Both extension flags are set, yet the distance still wraps: looping takes precedence over
  // them.
  path.evaluate(&b, &angleB, path.length + 5.0f, true, true);
  expectNear(a, b, 1e-2f);
  EXPECT_NEAR(angleA, angleB, 1e-3f);
  path.evaluate(&a, nullptr, path.length - 5.0f, false, false);
  // A negative distance wraps too: -5 is the point 5 units before the end, not the start.
  path.evaluate(&b, nullptr, -5.0f, false, false);
  expectNear(a, b, 1e-2f);
}

TEST(BezierPath, ALoopingPathOfLengthZeroStaysAtItsStart) {
  BezierPath path;
  path.addSegment(V3(7, 8, 0), V3());
  path.addSegment(V3(7, 8, 0), V3());
  path.bLooping = true;
  // The length must be exactly 0 here, because a remainder by zero is NaN and that is the case
  // under test.
  ASSERT_EQ(path.length, 0.0f);
  // Covers a distance at, past and before the ends. A NaN in the point fails the equality, as NaN
  // equals nothing; the angle is checked separately.
  for (float d : {0.0f, 12.0f, -3.0f}) {
    V3 out;
    float angle = 0.0f;
    path.evaluate(&out, &angle, d, false, false);
    EXPECT_EQ(out, V3(7, 8, 0)) << d;
    EXPECT_FALSE(std::isnan(angle)) << d;
    path.evaluateLinear(&out, nullptr, d);
    EXPECT_EQ(out, V3(7, 8, 0)) << d;
  }
}

TEST(BezierPath, TheStylesMoveOnTheCurveOrTheChordTimedByTheCurve) {
  BezierPath path;
  buildCurved(path);
  const BezierPathSegment* s1 = path.getSegment(1);
  // Lies 0.4 of the way along the middle segment by its curve length. All three styles share the
  // parameter found from it, even those that move on the chord.
  const float d = path.getSegment(0)->length + 0.4f * s1->length;
  float t = 0.0f;
  ASSERT_EQ(path.findSegment(d, &t), s1);
  const V3 chord = s1->p0 + (s1->p1 - s1->p0) * t;
  // Computed in double and then narrowed, because the angles below are compared exactly.
  const float chordAngle = float(std::atan2(double(s1->p1.y - s1->p0.y), double(s1->p1.x - s1->p0.x)));
  const struct {
    int32_t style;
    V3 point;
    // Style 0 takes point and angle from the curve, 1 takes both from the chord, and 2 puts the
    // chord's point with the curve's angle.
    float angle;
  } cases[] = {{0, s1->pointAt(t), s1->angleAt(t)}, {1, chord, chordAngle}, {2, chord, s1->angleAt(t)}};
  for (const auto& c : cases) {
    path.style = c.style;
    V3 out;
    float angle = 0.0f;
    path.evaluateStyle(&out, &angle, d);
    EXPECT_EQ(out, c.point) << c.style;
    EXPECT_EQ(angle, c.angle) << c.style;
  }
  // Without a real gap between curve and chord at this parameter, the cases above could not tell
  // the styles apart.
  EXPECT_NE(s1->pointAt(t), chord);
  path.style = 3;
  EXPECT_DEATH(
      {
        V3 out;
        path.evaluateStyle(&out, nullptr, d);
      },
      "Should not be here");
  // evaluateLinear and evaluateMixed are each called directly, so each must make its own check for
  // an empty path.
  BezierPath empty;
  EXPECT_DEATH(
      {
        V3 out;
        empty.evaluateLinear(&out, nullptr, 0.0f);
      },
      "!segments.isEmpty\\(\\)");
  EXPECT_DEATH(
      {
        V3 out;
        empty.evaluateMixed(&out, nullptr, 0.0f);
      },
      "!segments.isEmpty\\(\\)");
}

TEST(BezierPath, SetVertexReshapesBothNeighboursAndSumsTheLength) {
  BezierPath path;
  buildCurved(path);
  const V3 p(120, 60, 0), d(-20, 30, 0);
  // Vertex 1 is the end of segment 0 and the start of segment 1, so both need new lengths and
  // angle tables.
  path.setVertex(1, p, d);
  const BezierPathSegment fresh0(V3(0, 0, 0), V3(40, 40, 0), p, d);
  const BezierPathSegment fresh1(p, d, V3(180, -40, 0), V3(60, 0, 0));
  // Exact equality with freshly built segments shows that an edit leaves nothing of the old shape
  // behind.
  EXPECT_EQ(path.getSegment(0)->length, fresh0.length);
  EXPECT_EQ(path.getSegment(0)->angles, fresh0.angles);
  EXPECT_EQ(path.getSegment(1)->length, fresh1.length);
  EXPECT_EQ(path.getSegment(1)->angles, fresh1.angles);
  EXPECT_EQ(path.length, fresh0.length + fresh1.length + path.getSegment(2)->length);
  // At or past the count: the last segment's end.
  path.setVertex(3, V3(300, 0, 0), V3());
  // With three segments, index 3 equals the count and names the final vertex, which has only one
  // neighbour to reshape.
  EXPECT_EQ(path.getSegment(2)->p1, V3(300, 0, 0));
  EXPECT_EQ(path.length, path.getSegment(0)->length + path.getSegment(1)->length + path.getSegment(2)->length);
}

TEST(BezierPath, TheReplicatedFormCarriesFloat16VerticesAndTheLength) {
  BezierPath sent;
  sent.addSegment(V3(0.1f, 0.2f, 5.0f), V3(33.3f, 44.4f, 0));
  sent.addSegment(V3(101.7f, 20.3f, 0), V3(30.1f, -50.9f, 0));
  sent.addSegment(V3(180.9f, -40.3f, 0), V3(60.7f, 0.3f, 0));
  sent.addSegment(V3(250.1f, 30.7f, 0), V3(0.9f, 70.1f, 0));
  sent.bLooping = true;
  Packet w(PACKET_NETWORK, 256);
  sent.netSerializeState(w);
  // One bit, 2 bytes of length, one varint byte, then 4 vertices of 8 bytes.
  EXPECT_EQ(w.getLength(), 1 + 2 + 1 + 4 * 8);
  // This vertex was added with z 5, but paths are planar: z is 0 here, and the 8 bytes per vertex
  // hold only x and y of the point and its tangent.
  EXPECT_EQ(sent.getSegment(0)->p0.z, 0.0f);

  BezierPath read;
  auto r = readerOf(bytesOf(w));
  read.netSerializeState(*r);
  ASSERT_FALSE(r->hasError());
  ASSERT_EQ(read.getSegmentCount(), 3);
  EXPECT_TRUE(read.bLooping);
  // The length is the sent one rounded to float16. It is not summed again from the rounded
  // vertices, which could give a slightly different value.
  EXPECT_EQ(read.length, Wire::float16Value(sent.length));
  for (int i = 0; i <= 3; ++i) {
    V3 sp, sd, rp, rd;
    sent.getVertex(i, &sp, &sd);
    read.getVertex(i, &rp, &rd);
    EXPECT_EQ(rp, V3(Wire::float16Value(sp.x), Wire::float16Value(sp.y), 0.0f)) << i;
    EXPECT_EQ(rd, V3(Wire::float16Value(sd.x), Wire::float16Value(sd.y), 0.0f)) << i;
  }
  const BezierPathSegment* s = read.getSegment(1);
  // Angles are not part of the bytes counted above, so the reader has to rebuild them from the
  // rounded vertices.
  EXPECT_EQ(s->angles, BezierPathSegment(s->p0, s->d0, s->p1, s->d1).angles);
  // Values such as 0.1 have no exact float16 form. This confirms that rounding took place and that
  // the comparisons above tested it.
  EXPECT_NE(read.getSegment(0)->p0, sent.getSegment(0)->p0);
}

TEST(BezierPath, AStateWithoutSegmentsOrWithTooFewBytesOrANegativeCountLeavesThePathAlone) {
  BezierPath read;
  buildStraight(read);
  const float length = read.length;
  // No segments.
  {
    // Written by hand in wire order: looping, length, count. A count of 0 is valid and raises no
    // error, but the looping flag and length before it must not reach the path.
    Packet w(PACKET_NETWORK, 64);
    bool looping = true;
    float len = 5.0f;
    int32_t count = 0;
    w.doBoolean(&looping);
    w.doFloat16(&len);
    w.doVarInt(&count);
    auto r = readerOf(bytesOf(w));
    read.netSerializeState(*r);
    EXPECT_FALSE(r->hasError());
  }
  // A count far beyond the bytes that follow, or below 0.
  for (int32_t count : {1000000, -1, -7}) {
    // The eight floats below make two vertices, enough for one segment. A count of 1000000 needs
    // far more. A count of -1 needs count + 1 = 0 vertices, so a check of the remaining bytes
    // alone would let it through.
    SCOPED_TRACE(count);
    Packet w(PACKET_NETWORK, 64);
    bool looping = true;
    float len = 5.0f, v = 1.0f;
    w.doBoolean(&looping);
    w.doFloat16(&len);
    w.doVarInt(&count);
    for (int i = 0; i < 8; ++i) w.doFloat16(&v);
    auto r = readerOf(bytesOf(w));
    read.netSerializeState(*r);
    EXPECT_TRUE(r->hasError());
  }
  // Checked after all four reads: the path still has its one segment, old length and looping off,
  // so a refused state is not applied in part.
  EXPECT_EQ(read.getSegmentCount(), 1);
  EXPECT_EQ(read.length, length);
  EXPECT_FALSE(read.bLooping);
  EXPECT_EQ(read.getSegment(0)->p1, V3(100, 0, 0));
}

TEST(BezierSegmentLevel, TheLengthFollowsTheVerticesAndTheAngleEndsOnTheTangent) {
  EditorBezierPath owner;
  BezierVertex a, b;
  a.vertex = V3(0, 0, 0);
  b.vertex = V3(31, 0, 0);
  b.tangent = V3(0, 5, 0);
  BezierSegment segment;
  RPC_BezierSegment_setVertices::call(&segment, &owner, &a, &b);
  EXPECT_EQ(segment.pPath, &owner);
  EXPECT_EQ(segment.v1.get(), &a);
  // Called by hand here, before the length and angles are read.
  segment.netPostReplicate();
  const float straight = segment.length;
  // The chord is 31 long, and the upward tangent at the end bends the curve, so its length must be
  // greater.
  EXPECT_GT(straight, 31.0f);
  EXPECT_NEAR(segment.angleAt(1.0f), kPi / 2, 1e-6f);
  // Between the ends, the angle is the direction from the point at t to the point 1/128 further
  // on: 0.5 + 0.0078125 = 0.5078125.
  EXPECT_EQ(segment.angleAt(0.5f),
            float(std::atan2(double((segment.evaluate(0.5078125f) - segment.evaluate(0.5f)).y),
                             double((segment.evaluate(0.5078125f) - segment.evaluate(0.5f)).x))));
  // A change of a linked vertex recomputes the length.
  b.tangent = V3();
  // Assigning the tangent is a plain write that the segment cannot notice; notifyLinks is what
  // makes it measure itself again.
  b.notifyLinks();
  EXPECT_NEAR(segment.length, 31.0f, 1e-4f);
  EXPECT_NE(segment.length, straight);
}

TEST(BezierSegmentLevel, VerticesShowPlanarPointAndTangent) {
  BezierVertex v;
  PropertyContainer container(u"v", 0);
  v.addPropertiesTo(container);
  std::vector<std::string> groups;
  // Builds one string per group, its name followed by its properties. Hidden ones are included, so
  // a z that was merely hidden would still fail the test.
  for (ChildIterator it(&container, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* group = it.get<Property>();
    std::string entry = toUtf8(group->name);
    for (ChildIterator leaf(group, CHILD_INCLUDE_HIDDEN); !leaf.bAtEnd; leaf.step())
      entry += " " + toUtf8(leaf.get<Property>()->name);
    groups.push_back(entry);
  }
  // Stops the test before size() - 2, which would wrap round for an unsigned size below 2. Only
  // the last two groups are compared, so others may come before them.
  ASSERT_GE(groups.size(), 2u);
  EXPECT_EQ(groups[groups.size() - 2], "vertex x y");
  EXPECT_EQ(groups.back(), "tangent x y");
}

}  // namespace

}  // namespace BezierPathTest
