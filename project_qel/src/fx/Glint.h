#pragma once
// A spinning star ("glint:0") that flies out along the eased flight and
// shrinks from 1.5 times its size to nothing; rate is 1 / its lifetime, and it
// ends once the normalised age exceeds 1.

#include "base/UString.h"
#include "gfx/Renderable.h"

class Glint : public Renderable {
 public:
  // One draw: spinPhase = 2 pi r. Always counted as visible.
  Glint(V3 position, UColor colour, double rate, float angle, float speed);
  ~Glint() override;

  void tick(double time, double delta) override;

  V3 start;
  V3 end;
  double rate = 0.0;
  float spinPhase = 0.0f;
};
