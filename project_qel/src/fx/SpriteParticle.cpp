/*
 * Integrates one falling sprite in scaled time and copies the result to the drawn transform. It
 * has no lifetime: visibility alone ends it.
 */
#include "fx/SpriteParticle.h"

#include <cmath>

#include "fx/EffectRules.h"

using R = EffectRules;

SpriteParticle::SpriteParticle(Skin* skin, V3 at, float speed, float size, double timeScale, double preAdvance,
                               float angle)
    : size(size), timeScale(timeScale) {
  pSkin = skin;
  velocity = V3(std::cos(angle), std::sin(angle), 0.0f) * speed;
  simPosition = R::preAdvanced(at, velocity, preAdvance);
  // Drawn before its first tick where it starts.
  position = simPosition;
  const float sign = R::randomSign();
  // The magnitude lies between 0.25 and 1, so no sprite hangs without spin.
  spin = sign * (0.25f + 0.75f * R::random());
  setScale(size, size, 1.0f);
  rotation.z = R::kTwoPi * R::random();
  updateXform();
}

SpriteParticle::~SpriteParticle() = default;

void SpriteParticle::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const double dt = timeScale * delta;
  velocity.y = R::fallSpeed(velocity.y, delta, timeScale);
  simPosition += velocity * float(dt);
  // Computed from the absolute time and not accumulated, so the first tick replaces the random
  // starting rotation, and timeScale does not affect the spin.
  rotation = V3(0.0f, 0.0f, float(double(spin) * time));
  position = simPosition;
  scale = V3(size, size, 1.0f);
  updateXform();
  if (!bVisible) R::end(*this);
}
