// The animated vector and the turn between two angles: their moves, their
// packet forms and their lack of a property form.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "object/InterpolatedAngle.h"
#include "object/InterpolatedValue.h"
#include "object/InterpolatedVector.h"
#include "object/PropertyContainer.h"
#include "support/object/PacketTestUtil.h"

namespace InterpolatedVectorAngleTest {

namespace {

constexpr float kTwoPi = 6.2831855f;

TEST(InterpolatedVector, ClampedMoveRestsAtTheTargetWhileProgressGrows) {
  // Takes the type first and the rate second, the reverse of InterpolatedValue. Both numbers
  // convert silently, so swapped arguments would compile.
  InterpolatedVector v(1, 2.0f);
  EXPECT_TRUE(v.bClamp);
  EXPECT_EQ(v.t, 0.0f);
  EXPECT_EQ(v.getClass(), QelBase::staticClass());
  v.from = V3(1.0f, -2.0f, 4.0f);
  v.to = V3(3.0f, 2.0f, 0.0f);
  v.tick(0.0, 0.25);
  // Progress is 2 * 0.25 = 0.5, the midpoint on each axis.
  EXPECT_EQ(v.value, V3(2.0f, 0.0f, 2.0f));
  v.tick(0.25, 0.25);
  v.tick(0.5, 0.5);
  // Only the progress handed to the curve is limited, so switching bClamp off later makes the
  // vector jump ahead, as the next step shows.
  EXPECT_EQ(v.t, 2.0f) << "the stored progress is not clamped";
  EXPECT_EQ(v.value, v.to);

  v.bClamp = false;
  // A tick of no length still recomputes the value, now from progress 2: x is 1 + 2 * 2 = 5 and z
  // is 4 - 2 * 4 = -4.
  v.tick(1.0, 0.0);
  EXPECT_EQ(v.value, V3(5.0f, 6.0f, -4.0f));

  // Each axis goes through the curve.
  InterpolatedVector eased(3, 1.0f);
  eased.to = V3(4.0f, -4.0f, 8.0f);
  eased.tick(0.0, 0.5);
  // Type 3 has covered 0.75 of the way at half progress.
  EXPECT_EQ(eased.value, V3(3.0f, -3.0f, 6.0f));
}

TEST(InterpolatedVector, PacketCarriesXYAndProgressOnly) {
  InterpolatedVector sent(2, 4.0f);
  sent.from = V3(1.5f, -3.0f, 7.0f);
  sent.to = V3(200.3f, 0.25f, -9.0f);
  sent.t = 0.5f;
  Packet w(PACKET_NETWORK, 64);
  sent.netSerializeState(w);
  // One byte for the bit, then x and y of both ends and the progress: 1 + 5 * 2.
  EXPECT_EQ(w.getLength(), 11);  // the has-children bit, five 16-bit floats
  // Sending therefore changes the sender, which keeps it in step with a receiver that gets no z.
  EXPECT_EQ(sent.from.z, 0.0f) << "the writer drops its own z too";
  EXPECT_EQ(sent.to.z, 0.0f);

  InterpolatedVector got(2, 1.0f);
  // Nonzero beforehand, so the zeros checked below must come from the read.
  got.from.z = 5.0f;
  got.to.z = 5.0f;
  auto r = readerOf(bytesOf(w));
  got.netSerializeState(*r);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(r->remaining(), 0);
  EXPECT_EQ(got.from, V3(1.5f, -3.0f, 0.0f));
  EXPECT_NE(got.to.x, sent.to.x);
  EXPECT_NEAR(got.to.x, sent.to.x, sent.to.x / 1024.0f);
  EXPECT_EQ(got.to.y, 0.25f);
  EXPECT_EQ(got.to.z, 0.0f);
  EXPECT_EQ(got.t, 0.5f);
  EXPECT_EQ(got.rate, 1.0f) << "the rate does not travel";

  sent.tick(0.0, 0.125);
  // Has to be set by hand for the two sides to move alike; 0.5 + 4 * 0.125 then brings both to
  // progress 1.
  got.rate = 4.0f;
  got.tick(0.0, 0.125);
  EXPECT_EQ(got.value.y, sent.value.y);
  EXPECT_NEAR(got.value.x, sent.value.x, sent.value.x / 1024.0f);
}

TEST(InterpolatedAngle, SetTargetTakesTheShortWay) {
  struct Case {
    float a, b, from, to;
  } const cases[] = {
      {1.0f, 2.0f, 1.0f, 2.0f},
      {6.0f, 0.2f, 6.0f - kTwoPi, 0.2f},          // a - b more than pi: the start comes down
      {0.2f, 6.0f, 0.2f + kTwoPi, 6.0f},          // b - a more than pi: the start goes up
      {-0.5f, 7.0f, -0.5f, 7.0f - kTwoPi},        // both wrapped first
      {3.0f + 2 * kTwoPi, -1.0f, 3.0f, kTwoPi - 1.0f},
  };
  for (const Case& c : cases) {
    InterpolatedAngle turn;
    // With true the two angles begin a new turn: each is wrapped, then the start is shifted by a
    // turn if they lie more than pi apart. In the last case 3 and 5.28 differ by only 2.28, so
    // nothing is shifted.
    turn.setTarget(true, c.a, c.b);
    EXPECT_NEAR(turn.from, c.from, 1e-5) << c.a << " " << c.b;
    EXPECT_NEAR(turn.to, c.to, 1e-5) << c.a << " " << c.b;
    EXPECT_LE(std::fabs(turn.to - turn.from), 3.1415927f);
  }
}

TEST(InterpolatedAngle, LaterTargetsFollowTheirEarlierEnds) {
  InterpolatedAngle turn;
  EXPECT_EQ(turn.type, 1);
  EXPECT_TRUE(turn.bClamp);
  EXPECT_EQ(turn.getClass(), QelBase::staticClass());
  turn.from = 0.05f;
  turn.to = 6.2f;
  // With false each end is matched to its own previous value instead of to the other end. 6.25
  // becomes -0.033 to stay near 0.05, and 0.1 becomes 6.38 to stay near 6.2, so the turn keeps its
  // direction.
  turn.setTarget(false, 6.25f, 0.1f);
  EXPECT_NEAR(turn.from, -0.0332f, 1e-4);
  EXPECT_FLOAT_EQ(turn.from, 6.25f - kTwoPi);
  EXPECT_FLOAT_EQ(turn.to, 0.1f + kTwoPi);

  // Several turns away: whole turns at a time, each way.
  turn.from = 0.0f;
  turn.to = 0.0f;
  turn.setTarget(false, 3.0f * kTwoPi + 0.5f, -2.0f * kTwoPi - 0.5f);
  EXPECT_NEAR(turn.from, 0.5f, 1e-5);
  EXPECT_NEAR(turn.to, -0.5f, 1e-5);

  // Ends far off or without a value end the call instead of stepping forever.
  turn.setTarget(false, 1e30f, 5e6f);
  // At 1e30 neighbouring floats lie much further apart than 2 pi, so subtracting one turn changes
  // nothing. What is left of such an angle is arbitrary but still within about half a turn of the
  // old end, hence 3.2.
  EXPECT_NEAR(turn.from, 0.5f, 3.2f);
  EXPECT_NEAR(turn.to, -0.5f, 3.2f);
  turn.setTarget(false, std::numeric_limits<float>::infinity(), std::nanf(""));
  // Infinity and NaN are stored as they came.
  EXPECT_TRUE(std::isinf(turn.from));
  EXPECT_TRUE(std::isnan(turn.to));
  turn.setTarget(false, 1.0f, 2.0f);  // an infinite end cannot be followed
  EXPECT_EQ(turn.from, 1.0f);
}

TEST(InterpolatedAngle, EvaluateWrapsTheCurvesResult) {
  InterpolatedAngle turn;
  turn.setTarget(true, 6.0f, 0.5f);  // from 6 - 2 pi up to 0.5
  // The start is held as 6 - 2 pi, about -0.28, and the result is wrapped back to 6.
  EXPECT_NEAR(turn.evaluate(0.0f), 6.0f, 1e-5);
  EXPECT_NEAR(turn.evaluate(1.0f), 0.5f, 1e-5);
  EXPECT_NEAR(turn.evaluate(2.0f), 0.5f, 1e-5) << "clamped";
  turn.bClamp = false;
  // Goes one more whole move past the end: 0.5 + 0.78 = 1.28.
  EXPECT_NEAR(turn.evaluate(2.0f), 0.5f + (0.5f - (6.0f - kTwoPi)), 1e-5);
  turn.type = 0;
  // Type 0 stays at the start whatever the progress.
  EXPECT_NEAR(turn.evaluate(0.7f), 6.0f, 1e-5);
}

TEST(InterpolatedAngle, PacketCarriesBothEnds) {
  InterpolatedAngle sent;
  sent.setTarget(true, 6.0f, 0.5f);
  Packet w(PACKET_NETWORK, 64);
  sent.netSerializeState(w);
  // The leading bit's byte and two 16-bit floats; progress isn't sent, as evaluate() takes it from
  // its caller.
  EXPECT_EQ(w.getLength(), 5);
  InterpolatedAngle got;
  got.type = 4;
  auto r = readerOf(bytesOf(w));
  got.netSerializeState(*r);
  EXPECT_FALSE(r->hasError());
  // The start is negative here, so the tolerance needs its absolute value.
  EXPECT_NEAR(got.from, sent.from, std::fabs(sent.from) / 1024.0f);
  EXPECT_EQ(got.to, 0.5f);
  EXPECT_EQ(got.type, 4) << "the curve does not travel";
}

TEST(InterpolatedAngle, NeitherHasAPropertyForm) {
  InterpolatedVector vector(1, 1.0f);
  EXPECT_EXIT(delete vector.buildPropertyContainer(), testing::ExitedWithCode(255),
              "Error: Unimplemented.\n Function: InterpolatedVector::addPropertiesTo\\(\\)");
  InterpolatedAngle angle;
  EXPECT_EXIT(delete angle.buildPropertyContainer(), testing::ExitedWithCode(255),
              "Error: Unimplemented.\n Function: InterpolatedAngle::addPropertiesTo\\(\\)");
}

} // namespace

}  // namespace InterpolatedVectorAngleTest
