#pragma once
// A flare with a spray of sparks: the sparks (streaks of "spark:0" in the
// colour, or white "spark:1" when the colour is 0) fly out in a cone under
// the flare ("flareBig:0", orange 0xFFFF4000 when the colour is 0), which
// shrinks away in a quarter of a second. It ends once the flare is gone and
// no spark is left.

#include "base/UString.h"
#include "gfx/Renderable.h"

class SparkEffect : public Renderable {
 public:
  // count sparks, each with the cone's two draws (angle and speed) in turn.
  SparkEffect(int count, V3 position, float speedMin, float speedMax, float baseAngle, float spread, UColor colour,
              float size, double rate);
  ~SparkEffect() override;

  // QelBase's tick (the sparks tick); the flare's size (1 - min(4 x age, 1)) x size.
  void tick(double time, double delta) override;
  // The sparks first, then the flare over them.
  void render() override;

  static constexpr UColor kFlareColourOfColour0 = 0xFFFF4000u;

  // The flare's size at the start.
  float size = 0.0f;
};
