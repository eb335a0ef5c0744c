// The easing curves at their key points, clamping, the Bezier points built on
// them and unit vectors.

#include <gtest/gtest.h>

#include <cmath>

#include "base/Easing.h"

namespace EasingTest {

namespace {

const V3 kFrom(10, -20, 4), kTo(30, 20, 0);

// f(t) of a curve read back from the first component (from 0 to 1).
float f(int type, float t) { return ease(V3(0, 0, 0), V3(1, 1, 1), type, t).x; }

TEST(Easing, CurvesAtTheirKeyPoints) {
  struct Case {
    int type;
    float t, expected;
  } cases[] = {
      {0, 0.25f, 0.25f},  {1, 0.75f, 0.75f},    {2, 0.5f, 0.25f},   {3, 0.5f, 0.75f},
      {2, 0.1f, 0.01f},   {3, 0.9f, 0.99f},     {4, 0.5f, std::sqrt(0.5f)},
      {5, 0.5f, 1 - std::sqrt(0.5f)},           {6, 0.5f, 0.5f},    {6, 0.25f, (1 - std::sqrt(0.5f)) / 2},
      {7, 0.5f, 1.0f},    {8, 0.5f, 1.0f},      {9, 0.5f, 1.0f},    {7, 0.25f, std::sqrt(0.5f)},
      {8, 0.25f, 0.5f},   {8, 0.75f, 0.5f},     {9, 0.25f, 0.75f},
      // The wobbles run ahead at a quarter and behind at three quarters, by k; the reverse ones the other way.
      {10, 0.25f, 0.25f + 0.0397887f},          {11, 0.25f, 0.25f + 0.0795775f},
      {12, 0.25f, 0.25f + 0.1193662f},          {13, 0.25f, 0.25f + 0.1591549f},
      {13, 0.75f, 0.75f - 0.1591549f},          {14, 0.25f, 0.25f - 0.0397887f},
      {17, 0.25f, 0.25f - 0.1591549f},          {15, 0.75f, 0.75f + 0.0795775f},
      {10, 0.5f, 0.5f},   {17, 0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(f(c.type, c.t), c.expected, 2e-6f) << "type " << c.type << " at " << c.t;
}

TEST(Easing, EndsAndClampingOfEveryCurve) {
  for (int type = 0; type <= 17; ++type) {
    const bool bOutAndBack = type >= 7 && type <= 9;
    // The single-precision sines of the sine curves miss their ends by an ulp or two.
    const bool bSine = type >= 4 && type <= 7;
    EXPECT_EQ(ease(kFrom, kTo, type, 0.0f), kFrom) << type;
    EXPECT_EQ(ease(kFrom, kTo, type, -0.5f), kFrom) << type;
    const V3 end = ease(kFrom, kTo, type, 1.5f);
    if (bOutAndBack || bSine) {
      const V3 expected = bOutAndBack ? kFrom : kTo;
      EXPECT_NEAR(end.x, expected.x, 1e-5f) << type;
      EXPECT_NEAR(end.y, expected.y, 1e-5f) << type;
      EXPECT_NEAR(end.z, expected.z, 1e-5f) << type;
    } else {
      // The wobble curves end exactly, the sine vanishing there.
      EXPECT_EQ(end, kTo) << type;
      EXPECT_EQ(ease(kFrom, kTo, type, 1.0f), kTo) << type;
    }
  }
  EXPECT_EQ(ease(kFrom, kTo, 7, 0.5f), kTo);
  EXPECT_EQ(ease(kFrom, kTo, 2, 0.5f), V3(15, -10, 3)) << "the quarter point";
  EXPECT_EQ(ease(kFrom, kTo, 3, 0.5f), V3(25, 10, 1)) << "the three-quarter point";
  EXPECT_EQ(ease(kFrom, kTo, 0, NAN), kFrom);
}

TEST(Easing, WobblesStopOnlyWhereTheirSlopeReachesZero) {
  // Slope by a small central difference; type 13 pauses at 0.5, type 17 at both ends.
  auto slope = [](int type, float t) {
    const float h = 1e-3f;
    return (f(type, std::fmin(t + h, 1.0f)) - f(type, std::fmax(t - h, 0.0f))) /
           (std::fmin(t + h, 1.0f) - std::fmax(t - h, 0.0f));
  };
  EXPECT_NEAR(slope(13, 0.5f), 0.0f, 1e-3f);
  EXPECT_NEAR(slope(17, 0.0f), 0.0f, 2e-3f);
  EXPECT_NEAR(slope(17, 1.0f), 0.0f, 2e-3f);
  for (int type : {10, 11, 12, 14, 15, 16})
    for (float t = 0.0f; t <= 1.0f; t += 0.0625f) EXPECT_GT(slope(type, t), 0.2f) << type << " at " << t;
}

TEST(Easing, BezierPoints) {
  const V3 p0(0, 0, 0), p1(8, 4, 2), zero;
  EXPECT_EQ(evaluateBezier(p0, V3(3, 9, 1), p1, V3(-2, 5, 0), 0.0f), p0);
  EXPECT_EQ(evaluateBezier(p0, V3(3, 9, 1), p1, V3(-2, 5, 0), 1.0f), p1);
  EXPECT_EQ(evaluateBezier(p0, V3(3, 9, 1), p1, V3(-2, 5, 0), 2.0f), p1) << "t is clamped";
  // Without handles: the straight line, its midpoint at 0.5, slow at both ends.
  EXPECT_EQ(evaluateBezier(p0, zero, p1, zero, 0.5f), V3(4, 2, 1));
  const V3 early = evaluateBezier(p0, zero, p1, zero, 0.1f);
  EXPECT_NEAR(early.x, 8 * 0.028f, 1e-5f) << "3t^2 - 2t^3";
  EXPECT_NEAR(early.y * 2, early.x, 1e-6f) << "on the line";
  // Handles pull the curve: control points (0,0,0), (0,6,0), (8,6,0), (8,0,0).
  const V3 arc = evaluateBezier(V3(0, 0, 0), V3(0, 6, 0), V3(8, 0, 0), V3(0, -6, 0), 0.5f);
  EXPECT_EQ(arc, V3(4, 4.5f, 0));
}

TEST(Easing, NormalizeVector) {
  EXPECT_EQ(normalizeVector(V3()), V3());
  const V3 n = normalizeVector(V3(3, 0, 4));
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_EQ(n.y, 0.0f);
  EXPECT_FLOAT_EQ(n.z, 0.8f);
  EXPECT_EQ(normalizeVector(V3(0, -5, 0)), V3(0, -1, 0));
}

} // namespace

}  // namespace EasingTest
