/*
 * Turns a progress t into a value on one of 18 curves. setTarget or set fixes the ends and puts t
 * back to 0, tick advances t and derives value from from, to and t, and interpolate holds the
 * curves themselves. For angles the end may lie outside 0 .. 2 pi during a move, and value may
 * leave that range with it.
 */
#include "object/InterpolatedValue.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "object/Packet.h"

namespace {

// The sine of a single-precision argument: the double sine, rounded to single.
float sinF(float x) { return float(std::sin(double(x))); }

// The wobbling curves: u + k sin(arg) / 2 pi, formed in double precision with
// k / 2 pi as a double constant; the result too is formed in double.
constexpr double kWobble[4] = {
    0.25 / double(InterpolatedValue::TWO_PI),
    0.5 / double(InterpolatedValue::TWO_PI),
    0.75 / double(InterpolatedValue::TWO_PI),
    1.0 / double(InterpolatedValue::TWO_PI),
};

float wobble(float a, float d, float u, double k, float sine) {
  return float(double(a) + double(d) * (double(u) + k * double(sine)));
}

// 2u up to half way, then back down to 0 at u = 1.
float outAndBack(float u) { return u < 0.5f ? 2.0f * u : 2.0f * (1.0f - u); }

} // namespace

InterpolatedValue::InterpolatedValue(float rate_, int32_t type_, bool bAngle_)
    : rate(rate_), type(type_), bAngle(bAngle_) {}

float InterpolatedValue::interpolate(int32_t type, float a, float b, float u) {
  const float d = b - a;
  switch (type) {
    case 0:
      return a;
    case 1:
      return a + d * u;
    case 2:
      return a + d * (u * u);
    case 3:
      return a + d * (1.0f - (1.0f - u) * (1.0f - u));
    case 4:
      return a + d * sinF(u * HALF_PI);
    case 5:
      // The sine runs from -1 up to 0 here, so the factor grows from 0 to 1 with a slow start.
      return a + d * (1.0f + sinF(u * HALF_PI + THREE_HALF_PI));
    case 6:
      return float(double(a) + double(d) * (0.5 + 0.5 * double(sinF(u * PI + THREE_HALF_PI))));
    case 7:
      return a + d * sinF(u * PI);
    case 8:
      return a + d * outAndBack(u);
    case 9: {
      const float w = outAndBack(u);
      return a + d * (1.0f - (1.0f - w) * (1.0f - w));
    }
    case 10:
    case 11:
    case 12:
    case 13:
      // The sine is 0 at both ends, so the wobble leaves them in place. At u = 0.25, type 13 gives
      // about 0.25 + 0.159 = 0.409 of the way.
      return wobble(a, d, u, kWobble[type - 10], sinF(TWO_PI * u));
    case 14:
    case 15:
    case 16:
    case 17:
      // Shifted by half a turn, so the wobble first lags: type 17 at u = 0.25 gives about 0.091.
      return wobble(a, d, u, kWobble[type - 14], sinF(TWO_PI * u + PI));
    default:
      break;
  }
  QEL_FATAL(u"Unknown InterpolatedValue type (%d)", type);
}

float InterpolatedValue::wrapAngle(float x) {
  float r = float(std::fmod(double(x), double(TWO_PI)));
  // fmod keeps the sign of x, so -1 becomes about 5.283. The upper bound can be reached: x =
  // -TWO_PI leaves a zero remainder and returns TWO_PI itself.
  if (x < 0.0f) r += TWO_PI;
  return r;
}

void InterpolatedValue::tick(double /*time*/, double delta) {
  t = float(double(rate) * delta + double(t));
  // Must come before the clamp and the curve, so that the tick that ends a move already uses the
  // wrapped end.
  if (bAngle && t >= 1.0f) to = wrapAngle(to);
  if (bClamp) t = std::clamp(t, 0.0f, 1.0f);
  value = interpolate(type, from, to, t);
}

void InterpolatedValue::setTarget(float target, float rate_) {
  if (rate_ > 0.0f) rate = rate_;
  // Starting from value, not from the old target, lets a move be redirected half way without a
  // jump.
  from = value;
  if (bAngle) {
    to = wrapAngle(target);
    // From 6.0 to 0.5 the difference is -5.5, so the end becomes about 6.783 and the angle turns
    // forward by 0.783 instead of back by 5.5.
    if (to - value > PI) to -= TWO_PI;
    else if (to - value < -PI) to += TWO_PI;
  } else {
    to = target;
  }
  t = 0.0f;
}

void InterpolatedValue::set(float v) {
  if (bAngle) v = wrapAngle(v);
  value = v;
  from = v;
  to = v;
  t = 0.0f;
}

void InterpolatedValue::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  // value does not travel; a receiver gets it from the next tick.
  packet.doFloat16(&rate);
  packet.doFloat16(&from);
  packet.doFloat16(&to);
  packet.doFloat16(&t);
}

void InterpolatedValue::netSerializeWithType(Packet& packet) {
  InterpolatedValue::netSerializeState(packet);
  int32_t sent = type;
  packet.doVarInt(&sent);
  if (packet.isWriting() || packet.hasError()) return;
  // An unknown curve would be fatal at the next tick: the sender's data is bad.
  if (sent >= 0 && sent < TYPE_COUNT) type = sent;
  else packet.failRead(u"unknown curve type");
}

void InterpolatedValue::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  QEL_FATAL(u"Unimplemented.");
}

float mapRange(float v, float in0, float in1, float out0, float out1) {
  // The two input ends must differ, as their distance is the divisor. For example, 5 in 0 .. 10
  // maps to 150 in 100 .. 200.
  return (v - in0) / (in1 - in0) * (out1 - out0) + out0;
}
