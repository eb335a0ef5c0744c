#pragma once
// A path through the plane that things are laid out along or travel on: a
// point and a direction of travel at a parameter measured along the path, and
// the path's length. The game's paths and the level editor's paths implement
// it; bands and ribbons that follow a path see no more of it than this.

#include "base/V3.h"

class PathCurve {
 public:
  virtual ~PathCurve() = default;

  // The point at parameter t (the distance along the path, 0 to
  // getTotalLength()) and, when angle is not null, the direction of travel
  // there in radians (atan2 of the direction's y and x). Below 0 and beyond the
  // length the path runs straight on from its ends along their directions.
  virtual V3 evaluate(float t, float* angle) const = 0;
  // The upper end of the parameter range.
  virtual float getTotalLength() const = 0;
};
