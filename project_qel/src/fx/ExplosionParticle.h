#pragma once
// A puff of an explosion: the frames of its sheet by age along the eased
// flight, at a fixed size and turn; rate is 1 / its lifetime, and it ends
// once the normalised age exceeds 1. No skin before its first tick.

#include "base/UString.h"
#include "gfx/Renderable.h"

class Texture;

class ExplosionParticle : public Renderable {
 public:
  // One draw: the rotation 2 pi r. Always counted as visible.
  ExplosionParticle(V3 position, float size, UColor colour, Texture* sheet, double rate, float angle, float speed);
  ~ExplosionParticle() override;

  void tick(double time, double delta) override;

  Texture* sheet = nullptr;
  V3 start;
  V3 end;
  double rate = 0.0;
};
