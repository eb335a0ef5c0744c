#pragma once
// What the path-riding commands need of an animated path: the point and
// heading at its moving phase plus an offset, and its length. AnimatedPath
// gives it; test fixtures give it too.

#include "base/V3.h"

class AnimatedPathInterface {
 public:
  virtual ~AnimatedPathInterface() = default;
  // The point at the path's phase plus offset and, where heading is not
  // null, the direction there.
  virtual void evaluate(V3* position, float* heading, float offset) const = 0;
  // The length of the path's curve.
  virtual float getPathLength() const = 0;
};

class QelBase;

// True for an object that is an animated path.
bool isAnimatedPath(QelBase* object);

// The rides' display: a 32-point strip along the path from offset `from` to
// `to` of its moving phase.
void renderRideStrip(const AnimatedPathInterface& path, float from, float to);
