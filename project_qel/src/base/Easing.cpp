/*
 * Turns a curve number and a time into a point: ease clamps t, curve reshapes it, and lerp applies
 * the result to each component. Types 7 to 9 return to about 0 at t = 1, so ease then ends at
 * from, not to.
 */
#include "base/Easing.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The angles of the curves are single precision, the wobble factors double.
constexpr float kHalfPiF = float(kPi / 2.0);
constexpr float kPiF = float(kPi);
constexpr float kThreeHalfPiF = float(kPi * 1.5);
constexpr float kTwoPiF = float(kPi * 2.0);

// The slope is 1 + 2 pi k cos(...). The largest k used, 4 / (8 pi), makes that 1 + cos(...), which
// never falls below 0, so the curve does not run backwards.
float wobble(float t, double k, float phase) {
  return float(double(t) + k * double(std::sin(kTwoPiF * t + phase)));
}

float curve(int type, float t) {
  switch (type) {
    case 2: return t * t;
    case 3: return 1.0f - (1.0f - t) * (1.0f - t);
    case 4: return std::sin(t * kHalfPiF);
    // The sine climbs from -1 to 0 over this quarter turn; adding 1 maps it to 0 to 1.
    case 5: return std::sin(t * kHalfPiF + kThreeHalfPiF) + 1.0f;
    case 6: return 0.5f * std::sin(t * kPiF + kThreeHalfPiF) + 0.5f;
    case 7: return std::sin(t * kPiF);
    case 8: return t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
    case 9: return 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f);
    case 10: case 11: case 12: case 13:
      return wobble(t, double(type - 9) / (8.0 * kPi), 0.0f);
    case 14: case 15: case 16: case 17:
      return wobble(t, double(type - 13) / (8.0 * kPi), kPiF);
    default: return t;
  }
}

V3 lerp(const V3& a, const V3& b, float f) {
  return V3(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f);
}

} // namespace

V3 ease(V3 from, V3 to, int type, float t) {
  // Not-a-number clamps to the start as well.
  if (!(t > 0.0f)) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  return lerp(from, to, curve(type, t));
}

V3 evaluateBezier(V3 p0, V3 d0, V3 p1, V3 d1, float t) {
  const V3 a = p0, b = p0 + d0, c = p1 - d1, d = p1;
  const V3 ab = ease(a, b, 1, t), bc = ease(b, c, 1, t), cd = ease(c, d, 1, t);
  // Control values 0, 1, 3, 4 at t = 0.5 give 0.5, 2, 3.5, then 1.25, 2.75, and finally 2.
  const V3 abc = ease(ab, bc, 1, t), bcd = ease(bc, cd, 1, t);
  return ease(abc, bcd, 1, t);
}

V3 normalizeVector(V3 v) {
  const float length = std::sqrt(lengthSquared(v));
  // Keeps the division below from producing not-a-number.
  if (length == 0.0f) return V3();
  return V3(v.x / length, v.y / length, v.z / length);
}
