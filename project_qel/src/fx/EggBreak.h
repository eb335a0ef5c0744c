#pragma once
// The one-shot animation of a breaking egg: the frames of the sheet "eggBreak"
// by age, played once in 1 / rate seconds (0.67 to 1.33 s), then it ends. It
// keeps its own progress (its tick does not run QelBase's, so it has no age)
// and has no skin before its first tick.

#include "gfx/Renderable.h"

class Texture;

class EggBreak : public Renderable {
 public:
  // One draw: rate = 0.75 + 0.75 r.
  explicit EggBreak(V3 position);
  ~EggBreak() override;

  // progress += rate x delta; the frame by age of the clamped progress; the
  // end once progress reaches 1.
  void tick(double time, double delta) override;

  Texture* sheet = nullptr;
  float progress = 0.0f;
  // Per second.
  float rate = 0.0f;
};
