#pragma once
// A single sprite that flies off at an angle, falls and spins (the corn
// bullet's impact). It ends once it was outside the camera's view at the last
// draw.

#include "gfx/Renderable.h"

class Skin;

class SpriteParticle : public Renderable {
 public:
  // Three draws: spin = a random sign x (0.25 + 0.75 r), then the rotation
  // 2 pi r. Starts at position + velocity x preAdvance, velocity
  // (cos angle, sin angle) x speed.
  SpriteParticle(Skin* skin, V3 position, float speed, float size, double timeScale, double preAdvance,
                 float angle);
  ~SpriteParticle() override;

  // QelBase's tick; gravity and flight at the scaled step; the rotation spin x
  // the absolute time; then the end when out of view.
  void tick(double time, double delta) override;

  // The simulated position, copied to the drawn one every tick.
  V3 simPosition;
  V3 velocity;
  float size = 0.0f;
  double timeScale = 0.0;
  // Radians per second.
  float spin = 0.0f;
};
