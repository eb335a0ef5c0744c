#pragma once
// A flame of an explosion: stretched six times along its flight at first, it
// flies the eased flight through the frames of its sheet by age and changes
// colour from yellow to pure red in the first quarter of its life, then to
// dark grey (64, 64, 64); rate is 1 / its lifetime, and it ends once the
// normalised age exceeds 1. No skin before its first tick.

#include "base/UString.h"
#include "gfx/Renderable.h"

class Texture;

class ExplosionShard : public Renderable {
 public:
  // No draws. Turned along its flight; always counted as visible.
  ExplosionShard(V3 position, float size, Texture* sheet, double rate, float angle, float speed);
  ~ExplosionShard() override;

  void tick(double time, double delta) override;

  // The colour at the normalised age t in [0, 1].
  static UColor colourAt(float t);

  Texture* sheet = nullptr;
  V3 start;
  V3 end;
  double rate = 0.0;
  float size = 0.0f;
};
