// The easing curves with their exact single and double precision steps,
// mapRange, and the animated float: moves, angles, ticks and its packet form.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "object/InterpolatedValue.h"
#include "object/PropertyContainer.h"
#include "support/object/PacketTestUtil.h"

namespace InterpolatedValueTest {

namespace {

constexpr float kTwoPi = 6.2831855f;

// Expected results of one curve as raw float bits, one entry for each progress value in the order
// of the test's u array.
struct CurveRow {
  int32_t type;
  // The downward rows give three entries; the other three are zero-initialised and not read.
  uint32_t bits[6];
};

// Results from 0.1 to 3.7 at u = 0, 0.25, 0.5, 0.75, 1 and 1.5, computed
// independently of this code base. Curves 6 and 10 to 17 differ from an all
// single-precision evaluation in 16 of these entries.
constexpr CurveRow kUpward[] = {
    {0, {0x3dcccccd, 0x3dcccccd, 0x3dcccccd, 0x3dcccccd, 0x3dcccccd, 0x3dcccccd}},
    {1, {0x3dcccccd, 0x3f800000, 0x3ff33334, 0x40333333, 0x406ccccd, 0x40b00000}},
    {2, {0x3dcccccd, 0x3ea66667, 0x3f800000, 0x40080000, 0x406ccccd, 0x41033334}},
    {3, {0x3dcccccd, 0x3fd66667, 0x40333333, 0x405e6667, 0x406ccccd, 0x40333333}},
    {4, {0x3dcccccd, 0x3fbd23fb, 0x40295141, 0x405b4308, 0x406ccccd, 0x40295141}},
    {5, {0x3dcccccd, 0x3ebf8163, 0x3f93c3e1, 0x4014a137, 0x406ccccf, 0x40c7dbd5}},
    {6, {0x3dcccccd, 0x3f2090ae, 0x3ff33336, 0x404b0f07, 0x406ccccd, 0x3ff33333}},
    {7, {0x3dcccccd, 0x40295141, 0x406ccccd, 0x40295141, 0x3dcccca3, 0xc0600001}},
    {8, {0x3dcccccd, 0x3ff33334, 0x406ccccd, 0x3ff33334, 0x3dcccccd, 0xc0600001}},
    {9, {0x3dcccccd, 0x40333333, 0x406ccccd, 0x40333333, 0x3dcccccd, 0xc12b3333}},
    {10, {0x3dcccccd, 0x3f9255ac, 0x3ff33334, 0x402a085e, 0x406cccce, 0x40b00000}},
    {11, {0x3dcccccd, 0x3fa4ab58, 0x3ff33334, 0x4020dd88, 0x406cccce, 0x40b00000}},
    {12, {0x3dcccccd, 0x3fb70103, 0x3ff33333, 0x4017b2b2, 0x406cccce, 0x40b00000}},
    {13, {0x3dcccccd, 0x3fc956af, 0x3ff33333, 0x400e87dc, 0x406cccce, 0x40b00000}},
    {14, {0x3dcccccb, 0x3f5b54a9, 0x3ff33334, 0x403c5e09, 0x406ccccd, 0x40b00001}},
    {15, {0x3dccccca, 0x3f36a952, 0x3ff33334, 0x404588df, 0x406ccccd, 0x40b00001}},
    {16, {0x3dccccc8, 0x3f11fdfb, 0x3ff33334, 0x404eb3b5, 0x406ccccd, 0x40b00001}},
    {17, {0x3dccccc6, 0x3edaa548, 0x3ff33335, 0x4057de8b, 0x406ccccd, 0x40b00001}},
};

// From 250 down to -1.3 at u = 0.1, 0.6 and -0.2 (8 entries differ from single precision).
constexpr CurveRow kDownward[] = {
    {0, {0x437a0000u, 0x437a0000u, 0x437a0000u}},  {1, {0x4360deb8u, 0x42c670a2u, 0x43962148u}},
    {2, {0x43777cacu, 0x431f8831u, 0x436ff2b0u}},  {3, {0x434a40c4u, 0x421ba1c8u, 0x43b44938u}},
    {4, {0x4352b022u, 0x423ac6acu, 0x43a3d3f7u}},  {5, {0x4376e7f4u, 0x43126913u, 0x436db354u}},
    {6, {0x4373d9aau, 0x42ab0b41u, 0x436200c2u}},  {7, {0x432c5812u, 0x412ffdf0u, 0x43c6daf0u}},
    {8, {0x4347bd70u, 0x4243d70cu, 0x43af4290u}},  {9, {0x431f8832u, 0x410c0830u, 0x43f59fbeu}},
    {10, {0x435afe27u, 0x42d231c5u, 0x439ae280u}}, {11, {0x43551d96u, 0x42ddf2e7u, 0x439fa3b8u}},
    {12, {0x434f3d06u, 0x42e9b409u, 0x43a464f0u}}, {13, {0x43495c75u, 0x42f5752cu, 0x43a92629u}},
    {14, {0x4366bf49u, 0x42baaf81u, 0x43916010u}}, {15, {0x436c9fdau, 0x42aeee5eu, 0x438c9ed7u}},
    {16, {0x4372806bu, 0x42a32d3cu, 0x4387dd9fu}}, {17, {0x437860fcu, 0x42976c1au, 0x43831c67u}},
};

// Comparing bits makes a difference in the last place fail and also tells 0 from -0, which compare
// equal as floats.
uint32_t bitsOf(float f) { return std::bit_cast<uint32_t>(f); }

// The table pins the rounding of each curve as well as its shape. At u = 0.5 types 1 and 12 both
// give about 1.9, yet the expected bits are 0x3ff33334 and 0x3ff33333, so reordering the
// arithmetic or changing the precision of a step can break a row.
TEST(InterpolatedCurves, ExactResultsOfEveryCurve) {
  // The order must match the columns of kUpward. The last value lies beyond 1, since interpolate()
  // itself doesn't clamp: type 1 gives 0.1 + 1.5 * 3.6 = 5.5.
  const float upwardU[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f};
  for (const CurveRow& row : kUpward)
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(bitsOf(InterpolatedValue::interpolate(row.type, 0.1f, 3.7f, upwardU[i])), row.bits[i])
          << "type " << row.type << " u " << upwardU[i];
  // Again in column order, now with a negative progress: type 1 at -0.2 gives 250 + 0.2 * 251.3,
  // about 300.26, which is above the start.
  const float downwardU[] = {0.1f, 0.6f, -0.2f};
  for (const CurveRow& row : kDownward)
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(bitsOf(InterpolatedValue::interpolate(row.type, 250.0f, -1.3f, downwardU[i])), row.bits[i])
          << "type " << row.type << " u " << downwardU[i];
}

TEST(InterpolatedCurves, EndsAndTurningPoints) {
  const float a = -2.0f, b = 6.0f;
  for (int32_t type = 0; type < 18; ++type) {
    EXPECT_FLOAT_EQ(InterpolatedValue::interpolate(type, a, b, 0.0f), a) << type;
    // Type 0 stays at a throughout, and types 7 to 9 reach b at the middle and return, so at u = 1
    // these four are back at a.
    const bool bBack = type == 0 || (type >= 7 && type <= 9);
    EXPECT_NEAR(InterpolatedValue::interpolate(type, a, b, 1.0f), bBack ? a : b, 1e-5) << type;
  }
  EXPECT_EQ(InterpolatedValue::interpolate(0, a, b, 0.5f), a);
  EXPECT_EQ(InterpolatedValue::interpolate(7, a, b, 0.5f), b);
  EXPECT_EQ(InterpolatedValue::interpolate(8, a, b, 0.5f), b);
  // Type 9 has covered three quarters of the way at u = 0.25: -2 + 0.75 * 8 = 4.
  EXPECT_EQ(InterpolatedValue::interpolate(9, a, b, 0.25f), a + 0.75f * (b - a));
  // sin(pi) of the single-precision pi is not quite 0.
  EXPECT_NE(InterpolatedValue::interpolate(7, a, b, 1.0f), a);
  // The wobbles with the sine's sign turned mirror the others about the line.
  for (int32_t k = 0; k < 4; ++k) {
    // With ends 0 and 1 the straight line at 0.2 is 0.2 itself, so subtracting it leaves the
    // wobble alone.
    const float up = InterpolatedValue::interpolate(10 + k, 0.0f, 1.0f, 0.2f) - 0.2f;
    const float down = InterpolatedValue::interpolate(14 + k, 0.0f, 1.0f, 0.2f) - 0.2f;
    EXPECT_GT(up, 0.0f);
    EXPECT_NEAR(up, -down, 1e-6) << k;
    // The amplitude grows in quarters with k. For k = 0 it is 0.25 * sin(0.4 pi) / (2 pi), about
    // 0.0378, and for k = 3 four times that.
    EXPECT_NEAR(up, (k + 1) * 0.25 * std::sin(2 * M_PI * 0.2) / (2 * M_PI), 1e-6) << k;
  }
}

// Tries the first number after the last curve and the one before the first, so a check of only one
// bound would be noticed.
TEST(InterpolatedCurves, UnknownTypeIsFatal) {
  EXPECT_EXIT(InterpolatedValue::interpolate(18, 0.0f, 1.0f, 0.5f), testing::ExitedWithCode(255),
              "Error: Unknown InterpolatedValue type \\(18\\)\n Function: InterpolatedValue::interpolate\\(\\)\n"
              " File: InterpolatedValue.cpp");
  EXPECT_EXIT(InterpolatedValue::interpolate(-1, 0.0f, 1.0f, 0.5f), testing::ExitedWithCode(255),
              "Unknown InterpolatedValue type \\(-1\\)");
}

TEST(MapRange, LinearWithoutClamping) {
  struct Case {
    float v, in0, in1, out0, out1, expected;
  } const cases[] = {
      {5.0f, 0.0f, 10.0f, 100.0f, 200.0f, 150.0f},
      {15.0f, 0.0f, 10.0f, 100.0f, 200.0f, 250.0f},  // beyond the input range
      {-5.0f, 0.0f, 10.0f, 100.0f, 200.0f, 50.0f},
      {2.0f, 4.0f, 0.0f, 0.0f, 1.0f, 0.5f},          // reversed input range
      {1.0f, 0.0f, 4.0f, 8.0f, 0.0f, 6.0f},          // reversed output range
  };
  // Exact comparison works because the fractions (0.5, 1.5, -0.5 and 0.25) have exact binary
  // forms. With a reversed input range, 2 in 4..0 is (2 - 4) / (0 - 4) = 0.5.
  for (const Case& c : cases) EXPECT_EQ(mapRange(c.v, c.in0, c.in1, c.out0, c.out1), c.expected) << c.v;
  // Single precision: 0.1 / 0.3 rounded twice, not the double quotient.
  EXPECT_EQ(bitsOf(mapRange(0.1f, 0.0f, 0.3f, 0.0f, 1.0f)), bitsOf(0.1f / 0.3f));
}

// Counts the ticks it is given.
class TickCounter : public QelBase {
 public:
  // Keeps the caller's pointer, so the counter must exist for as long as ticks can arrive.
  explicit TickCounter(int* count_) : count(count_) {}
  void tick(double, double) override { ++*count; }
  int* count;
};

TEST(InterpolatedValue, MovesReachTheirTargetsAtTheStatedTime) {
  // The arguments are the rate, in moves per second, and then the curve type.
  InterpolatedValue v(2.0f, 3);
  EXPECT_TRUE(v.bClamp);
  EXPECT_FALSE(v.bAngle);
  EXPECT_EQ(v.value, 0.0f);
  EXPECT_EQ(v.getClass(), QelBase::staticClass());

  v.set(4.0f);
  // set() puts both ends at the value, so no move is left over from before.
  EXPECT_EQ(v.from, 4.0f);
  EXPECT_EQ(v.to, 4.0f);
  v.setTarget(12.0f, 0.0f);  // keeps the rate of 2 per second: half a second
  EXPECT_EQ(v.rate, 2.0f);
  EXPECT_EQ(v.from, 4.0f);
  v.tick(0.0, 0.25);
  EXPECT_EQ(v.t, 0.5f);
  // Type 3 at t = 0.5 has covered 1 - 0.5 * 0.5 = 0.75 of the way: 4 + 0.75 * 8 = 10.
  EXPECT_EQ(v.value, 10.0f);  // easing out: three quarters of the way
  v.tick(0.25, 0.25);
  EXPECT_EQ(v.value, 12.0f);
  v.tick(0.5, 0.25);  // clamped: it rests there
  // With clamping the stored progress itself stops at 1, unlike in InterpolatedVector, where it
  // goes on growing.
  EXPECT_EQ(v.t, 1.0f);
  EXPECT_EQ(v.value, 12.0f);

  // A rate that isn't positive means "keep the present one", for negative numbers as for 0; only
  // the 4 below replaces it.
  v.setTarget(0.0f, -3.0f);
  EXPECT_EQ(v.rate, 2.0f);
  v.setTarget(0.0f, 4.0f);
  EXPECT_EQ(v.rate, 4.0f);
  // A new move starts from the current value, which avoids a jump when the target changes, and its
  // progress starts at 0 again.
  EXPECT_EQ(v.from, 12.0f);
  EXPECT_EQ(v.t, 0.0f);
  EXPECT_EQ(v.value, 12.0f) << "the value moves only in the tick";
  // 4 * 0.25 = 1, so this one tick completes the move.
  v.tick(1.0, 0.25);
  EXPECT_EQ(v.value, 0.0f);
}

TEST(InterpolatedValue, ProgressInDoublePrecision) {
  InterpolatedValue v(0.7f, 1);
  v.t = 0.39f;
  v.tick(0.0, 0.034);
  // Rate and progress are widened before they are multiplied and added, and only the sum is
  // rounded back to float.
  EXPECT_EQ(bitsOf(v.t), bitsOf(float(double(0.7f) * 0.034 + double(0.39f))));
  // Guards the test itself: the inputs must be ones for which single precision gives other bits,
  // or the line above would prove nothing.
  EXPECT_NE(bitsOf(v.t), bitsOf(0.7f * 0.034f + 0.39f));
}

TEST(InterpolatedValue, UnclampedMovesExtrapolate) {
  InterpolatedValue v(1.0f, 1);
  v.bClamp = false;
  v.set(1.0f);
  v.setTarget(3.0f, 0.0f);
  v.tick(0.0, 1.0);
  v.tick(1.0, 1.0);
  EXPECT_EQ(v.t, 2.0f);
  // Progress 2 goes twice the distance: 1 + 2 * 2 = 5.
  EXPECT_EQ(v.value, 5.0f);
  // Progress becomes 2 - 2.5 = -0.5, and 1 - 0.5 * 2 = 0.
  v.tick(2.0, -2.5);  // and backwards below the start
  EXPECT_EQ(v.value, 0.0f);
}

TEST(InterpolatedValue, TicksNeitherTheStateMachineNorChildren) {
  InterpolatedValue v(1.0f, 1);
  int childTicks = 0;
  v.addChild(new TickCounter(&childTicks));
  // Far shorter than the tick below, so a tick that ran the state machine would leave state 0 and
  // show up in the checks.
  v.stateLeft = 0.01;
  v.stateGoto = 5;
  v.tick(0.0, 0.5);
  EXPECT_EQ(childTicks, 0);
  EXPECT_EQ(v.state, 0);
  EXPECT_EQ(v.timeInState, 0.0);
}

TEST(InterpolatedValue, AnglesTurnTheShortWayAndWrapAtTheEnd) {
  // The third argument makes this an angle in radians: values are wrapped and targets are
  // approached by the shorter turn.
  InterpolatedValue v(2.0f, 1, true);
  v.set(0.1f);
  v.setTarget(6.2f, 0.0f);
  // 6.2 is 6.1 above the start, more than pi, so a whole turn is taken off the target.
  EXPECT_FLOAT_EQ(v.to, 6.2f - kTwoPi);  // about -0.0832
  v.tick(0.0, 0.125);
  EXPECT_LT(v.value, 0.1f);  // downwards through 0
  // Progress is 0.5 and the value about 0.008, still just above 0; the next tick crosses it.
  v.tick(0.125, 0.125);
  EXPECT_LT(v.to, 0.0f);
  v.tick(0.25, 0.125);
  // During a move the value may leave the range from 0 to 2 pi, here to about -0.037. Wrapping it
  // at once would put a jump into the interpolation, so readers of value must expect this until
  // the move ends.
  EXPECT_LT(v.value, 0.0f);
  v.tick(0.375, 0.125);  // the tick in which t reaches 1
  EXPECT_EQ(v.t, 1.0f);
  // The target is wrapped together with the value, so the two still agree once the move is over.
  EXPECT_FLOAT_EQ(v.to, 6.2f);
  EXPECT_FLOAT_EQ(v.value, 6.2f);

  // Upwards through 2 pi, and a target beyond a whole turn.
  v.set(6.0f);
  v.setTarget(0.2f, 0.0f);
  // 0.2 lies 5.8 below 6, more than pi, so the target goes up a turn and the motion passes through
  // 2 pi.
  EXPECT_FLOAT_EQ(v.to, 0.2f + kTwoPi);
  v.set(3.0f);
  // The target is wrapped before the directions are compared; the two whole turns vanish and half
  // a radian remains.
  v.setTarget(3.0f + 2.0f * kTwoPi + 0.5f, 0.0f);
  EXPECT_NEAR(v.to, 3.5f, 1e-5);
  v.set(1.0f);
  v.setTarget(-0.5f, 0.0f);  // wraps to about 5.78, more than pi above 1: turns down
  EXPECT_NEAR(v.to, -0.5f, 1e-5);

  // The last row fixes an edge: a whole negative turn comes out as 2 pi, not 0, so code using a
  // wrapped angle can't count on it being strictly less than 2 pi.
  struct Case {
    float in, expected;
  } const wraps[] = {{-0.5f, kTwoPi - 0.5f}, {7.0f, 7.0f - kTwoPi}, {1.0f, 1.0f}, {-kTwoPi, kTwoPi}};
  for (const Case& c : wraps) {
    v.set(c.in);
    EXPECT_FLOAT_EQ(v.value, c.expected) << c.in;
    EXPECT_EQ(v.from, v.value);
    EXPECT_EQ(v.to, v.value);
    EXPECT_FLOAT_EQ(InterpolatedValue::wrapAngle(c.in), c.expected) << c.in;
  }
  InterpolatedValue plain(1.0f, 1);
  plain.set(-0.5f);
  EXPECT_EQ(plain.value, -0.5f) << "only angles wrap";
}

TEST(InterpolatedValue, PacketRoundTripAtFloat16Precision) {
  InterpolatedValue sent(2.0f, 3);
  sent.set(1.5f);
  sent.setTarget(10.0f, 0.0f);
  // Between 8 and 16 a 16-bit float has steps of 1/128, so 10.3 has to be rounded. The other
  // fields are exact, which lets the test compare them without tolerance.
  sent.to = 10.3f;  // not exact as a 16-bit float
  sent.tick(0.0, 0.125);

  Packet w(PACKET_NETWORK, 64);
  sent.netSerializeWithType(w);
  // The has-children bit, four 16-bit floats, the type as one varint byte.
  EXPECT_EQ(w.getLength(), 10);
  EXPECT_EQ(sent.to, 10.3f) << "writing leaves the fields alone";

  // Starts with another rate, type and value, so that each field read from the packet is seen to
  // change and value is seen not to.
  InterpolatedValue got(0.5f, 0);
  got.value = 99.0f;
  auto r = readerOf(bytesOf(w));
  got.netSerializeWithType(*r);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(r->remaining(), 0);
  EXPECT_EQ(got.type, 3);
  EXPECT_EQ(got.rate, 2.0f);
  EXPECT_EQ(got.from, 1.5f);
  // Shows that the number really was narrowed; the next line bounds the error.
  EXPECT_NE(got.to, sent.to);
  EXPECT_NEAR(got.to, sent.to, sent.to / 1024.0f);
  EXPECT_EQ(got.t, 0.25f);
  EXPECT_EQ(got.value, 99.0f) << "the value does not travel";

  // Both sides reach the target at the same time: the receiver within float16 precision.
  sent.tick(0.125, 0.375);
  // Progress goes from 0.25 to 0.25 + 2 * 0.375 = 1 on both sides, because rate and progress
  // arrived exactly.
  got.tick(0.125, 0.375);
  EXPECT_FLOAT_EQ(sent.value, 10.3f);
  EXPECT_EQ(got.value, got.to);
  EXPECT_NEAR(got.value, sent.value, 10.3f / 1024.0f);

  // The state alone leaves the type out.
  Packet s(PACKET_NETWORK, 64);
  sent.netSerializeState(s);
  // One byte less than the typed form above.
  EXPECT_EQ(s.getLength(), 9);
  // Type 6 must survive the read: with the state alone, both sides have to agree on the curve
  // beforehand.
  InterpolatedValue state(1.0f, 6);
  auto rs = readerOf(bytesOf(s));
  state.netSerializeState(*rs);
  EXPECT_EQ(rs->remaining(), 0);
  EXPECT_EQ(state.type, 6);
  EXPECT_EQ(state.rate, 2.0f);
}

TEST(InterpolatedValue, ReceivedUnknownTypeIsRejected) {
  for (int32_t bad : {18, -1, 1000000}) {
    InterpolatedValue sent(1.0f, 1);
    // Set directly on the field, and the writer sends it unchecked; rejecting it is the reader's
    // part.
    sent.type = bad;
    Packet w(PACKET_NETWORK, 64);
    sent.netSerializeWithType(w);
    InterpolatedValue got(1.0f, 4);
    auto r = readerOf(bytesOf(w));
    got.netSerializeWithType(*r);
    EXPECT_TRUE(r->hasError()) << bad;
    EXPECT_EQ(got.type, 4) << bad;
    // interpolate() ends the process on an unknown type, so the rejected number must not have
    // reached the field.
    got.tick(0.0, 0.1);  // still a known curve
  }
  // Cut short: the error state, and the type stays.
  InterpolatedValue sent(1.0f, 2);
  Packet w(PACKET_NETWORK, 64);
  sent.netSerializeWithType(w);
  Bytes bytes = bytesOf(w);
  // Six of the ten bytes end among the floats, before the type byte.
  bytes.resize(6);
  InterpolatedValue got(1.0f, 5);
  auto r = readerOf(bytes);
  got.netSerializeWithType(*r);
  EXPECT_TRUE(r->hasError());
  EXPECT_EQ(got.type, 5);
}

TEST(InterpolatedValue, HasNoPropertyForm) {
  InterpolatedValue v(1.0f, 1);
  // buildPropertyContainer() reaches addPropertiesTo(), which is the function the message names.
  // The delete would release the result if the call did return.
  EXPECT_EXIT(delete v.buildPropertyContainer(), testing::ExitedWithCode(255),
              "Error: Unimplemented.\n Function: InterpolatedValue::addPropertiesTo\\(\\)\n"
              " File: InterpolatedValue.cpp");
}

} // namespace

}  // namespace InterpolatedValueTest
