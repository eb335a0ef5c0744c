/*
 * Flies a shrinking puff between two points fixed at construction. Each tick recomputes position
 * and scale from the normalised age, so only the wobble phase builds up from step to step.
 */
#include "fx/ParticleVent.h"

#include <cmath>

#include "fx/EffectRules.h"

using R = EffectRules;

ParticleVent::ParticleVent(V3 at, UColor colour, double rate, float angle, float speed) : rate(rate) {
  bDecoration = true;
  pSkin = R::findSkin(u"particleVent:0");
  start = at;
  end = R::flightEnd(at, angle, speed);
  color = colour;
  wobblePhase = R::kTwoPi * R::random();
  // Drawn before its first tick where it starts.
  position = start;
  updateXform();
}

ParticleVent::~ParticleVent() = default;

void ParticleVent::tick(double time, double delta) {
  Renderable::tick(time, delta);
  float t = 0.0f;
  if (!R::normalisedAgeOrEnd(*this, rate, t)) return;
  wobblePhase += float(4.0 * rate * delta);
  // The wobble radius grows from 0, so the puff leaves its start without a jump; at t = 0.5 it is
  // 10 units.
  position = R::easedFlight(start, end, t) + V3(std::cos(wobblePhase), std::sin(wobblePhase), 0.0f) * (20.0f * t);
  const float s = 1.0f - t * t;
  scale = V3(s, s, 1.0f);
  updateXform();
}
