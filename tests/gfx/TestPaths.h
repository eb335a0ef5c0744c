#pragma once
// Paths for the layouts that follow a path: a straight line, an arc of a
// circle and a cubic curve, each running straight on along its end directions
// beyond its ends; and a path that notes the parameters it was asked for.

#include <cmath>
#include <vector>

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

// The cubic curve from p0 with the start handle d0 to p1 with the end handle
// d1 (control points p0, p0 + d0, p1 - d1, p1), measured by a polyline of
// kChords chords; a parameter between two knots of the polyline lies on its
// chord, in the chord's direction.
class CubicPath : public PathCurve {
 public:
  static constexpr int kChords = 64;

  CubicPath(::V3 p0, ::V3 d0, ::V3 p1, ::V3 d1) {
    const ::V3 c[4] = {p0, p0 + d0, p1 - d1, p1};
    for (int i = 0; i <= kChords; ++i) {
      const float t = float(i) / kChords, s = 1.0f - t;
      knots[i] = c[0] * (s * s * s) + c[1] * (3 * s * s * t) + c[2] * (3 * s * t * t) + c[3] * (t * t * t);
      at[i] = i == 0 ? 0.0f : at[i - 1] + (knots[i] - knots[i - 1]).length();
    }
  }
  ::V3 evaluate(float t, float* direction) const override {
    int i = 0;
    while (i + 1 < kChords && at[i + 1] < t) ++i;
    const ::V3 chord = knots[i + 1] - knots[i];
    const float chordLength = at[i + 1] - at[i];
    if (direction) *direction = std::atan2(chord.y, chord.x);
    // Before the first knot and past the last the end chords run on.
    return knots[i] + chord * ((t - at[i]) / chordLength);
  }
  float getTotalLength() const override { return at[kChords]; }

 private:
  ::V3 knots[kChords + 1];
  float at[kChords + 1];
};

// Another path, noting every parameter it is evaluated at.
class RecordingPath : public PathCurve {
 public:
  explicit RecordingPath(const PathCurve& path) : path(path) {}
  ::V3 evaluate(float t, float* direction) const override {
    asked.push_back(t);
    return path.evaluate(t, direction);
  }
  float getTotalLength() const override { return path.getTotalLength(); }

  const PathCurve& path;
  mutable std::vector<float> asked;
};

} // namespace gfxtest
