/*
 * Moves a bulge's centre between -0.25 and 1.25, in one second at rate 1, then marks it dead.
 */
#include "bosses/BossCavePulse.h"

BossCavePulse::BossCavePulse(bool reversed) : bReversed(reversed) {}

float BossCavePulse::centre() const {
  const float t = bReversed ? 1.0f - progress : progress;
  return 1.5f * t - 0.25f;
}

void BossCavePulse::tick(double, double delta) {
  progress += float(rate * delta);
  if (progress > 1.0f) bDead = true;
}
