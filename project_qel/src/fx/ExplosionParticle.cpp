/*
 * Plays the frames of a sheet on a particle while it flies from its start to an end point worked
 * out once from angle and speed. The tick derives frame and position from the normalised age, so
 * the two stay in step.
 */
#include "fx/ExplosionParticle.h"

#include "fx/EffectRules.h"
#include "gfx/Texture.h"

using R = EffectRules;

ExplosionParticle::ExplosionParticle(V3 at, float size, UColor colour, Texture* sheet, double rate, float angle,
                                     float speed)
    : sheet(sheet), rate(rate) {
  bDecoration = true;
  start = at;
  end = R::flightEnd(at, angle, speed);
  position = start;
  color = colour;
  rotation.z = R::kTwoPi * R::random();
  updateXform();
  setScaleXY(size);
}

ExplosionParticle::~ExplosionParticle() = default;

void ExplosionParticle::tick(double time, double delta) {
  Renderable::tick(time, delta);
  float t = 0.0f;
  // On false the life is over, and the particle keeps its last frame and place.
  if (!R::normalisedAgeOrEnd(*this, rate, t)) return;
  pSkin = R::frameByAge(*sheet, t);
  position = R::easedFlight(start, end, t);
  updateXform();
}
