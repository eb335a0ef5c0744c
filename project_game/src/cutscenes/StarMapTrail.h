#pragma once
// The travelled route on the star map: a strip of the "ladder" picture laid
// along a Bezier path from its start to a distance, as wide as the picture is
// high, in segments of 12 units, the picture repeating along the route once
// per its width. The star map rebuilds it every tick.

#include "gfx/Renderable.h"

class BezierPath;
class Quad;

class StarMapTrail : public Renderable {
 public:
  // The strip, owned, on the first skin of "ladder"; empty until updated.
  StarMapTrail();
  // The children's tick; the strip changes only in update.
  void tick(double time, double step) override;

  // Rebuilds the strip along the path up to the distance (a negative one
  // counts as 0): 2 x floor(distance / 12 + 2) vertices, pair k at
  // min(12 k, distance) along the path, half the picture's height to either
  // side of it. Nothing for a path without segments.
  void update(const BezierPath& path, float distance);

  Quad* strip() const;
};
