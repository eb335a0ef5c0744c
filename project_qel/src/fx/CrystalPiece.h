#pragma once
// A crystal shard of one skin that flies off at an angle, falls, spins and
// shrinks: its size is size (1 - k^2) with k = age x timeScale, so it is gone
// at age 1 / timeScale at the latest. It also ends once it was outside the
// camera's view at the last draw.

#include "base/UString.h"
#include "gfx/Renderable.h"

class Skin;

class CrystalPiece : public Renderable {
 public:
  // One draw: spin = 2 pi r - pi. Starts at position + velocity x preAdvance,
  // velocity (cos angle, sin angle) x speed, at its full size.
  CrystalPiece(Skin* skin, V3 position, float speed, float size, UColor colour, double timeScale, double preAdvance,
               float angle);
  ~CrystalPiece() override;

  // QelBase's tick; gravity and flight at the scaled step; the spin at the
  // unscaled one; the size; then the end when out of view or of size 0.
  void tick(double time, double delta) override;

  // The simulated position, copied to the drawn one every tick.
  V3 simPosition;
  V3 velocity;
  float size = 0.0f;
  double timeScale = 0.0;
  // Radians per second.
  float spin = 0.0f;
};
