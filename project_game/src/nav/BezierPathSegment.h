#pragma once
// One cubic piece of an in-game path: from p0 leaving along d0 to p1 arriving
// along d1 (control points p0, p0 + d0, p1 - d1, p1). Its length is that of
// the polyline through seven even parameter steps and the end point, and it
// keeps the direction of travel at those eight places for angleAt.

#include <array>

#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"

class BezierPathSegment : public QelBase {
 public:
  static constexpr int ANGLES = 8;

  BezierPathSegment() = default;
  // A segment with the given ends, its shape computed.
  BezierPathSegment(V3 p0, V3 d0, V3 p1, V3 d1);

  // The point at parameter t (clamped to 0 .. 1).
  V3 pointAt(float t) const;
  // The direction of travel at t: the stored angles blended the short way
  // round; exactly the last angle at t = 1.
  float angleAt(float t) const;
  // Recomputes length and angles from the four vectors.
  void computeShape();

  // The curve, its tangent handles and a marker that runs along it once
  // every 8 seconds.
  void render() override;
  // A line of 64 units from a point along an angle, shading from one colour
  // to the other.
  static void drawMarker(V3 at, float angle, UColor from, UColor to);

  float length = 0.0f;
  V3 p0;
  V3 d0;
  V3 p1;
  V3 d1;
  std::array<float, ANGLES> angles{};
};
