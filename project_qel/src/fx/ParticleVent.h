#pragma once
// A puff ("particleVent:0") that flies out along the eased flight while it
// circles around its path on a radius of 20 x t and shrinks to nothing; rate
// is 1 / its lifetime, and it ends once the normalised age t exceeds 1.

#include "base/UString.h"
#include "gfx/Renderable.h"

class ParticleVent : public Renderable {
 public:
  // One draw: wobblePhase = 2 pi r. Always counted as visible.
  ParticleVent(V3 position, UColor colour, double rate, float angle, float speed);
  ~ParticleVent() override;

  void tick(double time, double delta) override;

  V3 start;
  V3 end;
  double rate = 0.0;
  float wobblePhase = 0.0f;
};
