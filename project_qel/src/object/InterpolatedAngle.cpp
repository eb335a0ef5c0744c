#include "object/InterpolatedAngle.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"

namespace {

constexpr float PI = InterpolatedValue::PI;
constexpr float TWO_PI = InterpolatedValue::TWO_PI;
// Beyond this many radians from its old value an end is first brought near in
// one step, so that the whole-turn steps below stay few.
constexpr double FAR_GAP = 1024.0 * double(TWO_PI);

// a moved by whole turns until it lies within pi of old. The steps are taken
// one turn at a time, as the results depend on their rounding. Ends that
// cannot be brought near (infinite, undefined, or where one turn is below the
// float spacing) stay where they are instead of stepping forever.
float followTurns(float a, float old) {
  const double gap = double(a) - double(old);
  if (!std::isfinite(gap)) return a;
  if (std::fabs(gap) > FAR_GAP) a = float(double(old) + std::fmod(gap, double(TWO_PI)));
  while (a - old > PI) {
    const float next = a - TWO_PI;
    if (next == a) break;
    a = next;
  }
  while (a - old < -PI) {
    const float next = a + TWO_PI;
    if (next == a) break;
    a = next;
  }
  return a;
}

} // namespace

void InterpolatedAngle::setTarget(bool wrap, float a, float b) {
  if (wrap) {
    a = InterpolatedValue::wrapAngle(a);
    b = InterpolatedValue::wrapAngle(b);
    if (b - a > PI) a += TWO_PI;
    else if (a - b > PI) a -= TWO_PI;
  } else {
    a = followTurns(a, from);
    b = followTurns(b, to);
  }
  from = a;
  to = b;
}

float InterpolatedAngle::evaluate(float progress) const {
  if (bClamp) progress = std::clamp(progress, 0.0f, 1.0f);
  return InterpolatedValue::wrapAngle(InterpolatedValue::interpolate(type, from, to, progress));
}

void InterpolatedAngle::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  packet.doFloat16(&from);
  packet.doFloat16(&to);
}

void InterpolatedAngle::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  QEL_FATAL(u"Unimplemented.");
}
