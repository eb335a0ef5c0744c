#pragma once
// A tumbling piece of scrap: it flies off at an angle, falls, cycles through
// the frames of its debris sheet at its own spin and, when it fades, shrinks
// away late in its life. It ends once it was outside the camera's view at the
// last draw, or when its size reaches 0.
//
// Its clock runs at timeScale (the flight and the fade); the frames turn with
// the unscaled step. No skin is chosen before the first tick.

#include "gfx/Renderable.h"

class Texture;

class DebrisPiece : public Renderable {
 public:
  // Five draws, in this order: lifeScale = timeScale (1 + r / 2); phase = r;
  // spin = a random sign x (0.25 + 0.75 r); rotation = 2 pi r (fixed). Starts
  // at position + velocity x preAdvance, velocity (cos angle, sin angle) x speed.
  DebrisPiece(Texture* sheet, V3 position, float speed, float size, bool fade, double timeScale, double preAdvance,
              float angle);
  ~DebrisPiece() override;

  // QelBase's tick; gravity and flight at the scaled step; the size (kept
  // until age 1 / lifeScale, then shrinking to 0 at age 1.5 / lifeScale when
  // fading); the frame by phase; then the end when out of view or of size 0.
  void tick(double time, double delta) override;

  Texture* sheet = nullptr;
  // The simulated position, copied to the drawn one every tick.
  V3 simPosition;
  // Units per second.
  V3 velocity;
  float size = 0.0f;
  bool fade = false;
  double timeScale = 0.0;
  double lifeScale = 0.0;
  // The frame phase in [0, 1] and its change per second (signed).
  float phase = 0.0f;
  float spin = 0.0f;
};
