#pragma once
// Two paths for the layouts that follow a path: a straight line and an arc of
// a circle, each running straight on along its end directions beyond its ends.

#include <cmath>

#include "base/PathCurve.h"
#include "base/V3.h"

namespace gfxtest {

// From start along the direction angle, length long.
class StraightPath : public PathCurve {
 public:
  StraightPath(::V3 start, float angle, float length) : start(start), angle(angle), length(length) {}
  ::V3 evaluate(float t, float* direction) const override {
    if (direction) *direction = angle;
    return start + ::V3(std::cos(angle), std::sin(angle), 0.0f) * t;
  }
  float getTotalLength() const override { return length; }

  ::V3 start;
  float angle, length;
};

// Counter-clockwise around the centre from the start angle, over the sweep
// (radians); the parameter is the distance along the arc.
class CirclePath : public PathCurve {
 public:
  CirclePath(::V3 centre, float radius, float startAngle, float sweep)
      : centre(centre), radius(radius), startAngle(startAngle), sweep(sweep) {}
  ::V3 evaluate(float t, float* direction) const override {
    const float length = getTotalLength();
    // Beyond an end: the tangent line of that end.
    const float along = t < 0.0f ? 0.0f : t > length ? length : t;
    const float theta = startAngle + along / radius;
    const float heading = theta + 1.5707964f;
    if (direction) *direction = heading;
    const ::V3 onCircle = centre + ::V3(std::cos(theta), std::sin(theta), 0.0f) * radius;
    return onCircle + ::V3(std::cos(heading), std::sin(heading), 0.0f) * (t - along);
  }
  float getTotalLength() const override { return radius * sweep; }

  ::V3 centre;
  float radius, startAngle, sweep;
};

} // namespace gfxtest
