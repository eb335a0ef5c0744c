/*
 * Flies a spinning glint from its start to a fixed end point, shrinking it by the square of its
 * normalised age: slowly at first, then fast. At t = 0.5 the scale is still 1.5 x 0.75 = 1.125.
 */
#include "fx/Glint.h"

#include "fx/EffectRules.h"

using R = EffectRules;

Glint::Glint(V3 at, UColor colour, double rate, float angle, float speed) : rate(rate) {
  bDecoration = true;
  pSkin = R::findSkin(u"glint:0");
  start = at;
  end = R::flightEnd(at, angle, speed);
  color = colour;
  spinPhase = R::kTwoPi * R::random();
  // Drawn before its first tick where it starts.
  position = start;
  updateXform();
}

Glint::~Glint() = default;

void Glint::tick(double time, double delta) {
  Renderable::tick(time, delta);
  float t = 0.0f;
  if (!R::normalisedAgeOrEnd(*this, rate, t)) return;
  const float s = 1.5f * (1.0f - t * t);
  // Scaled by the rate, the spin comes to about 4 radians over a life, however long that is.
  spinPhase += float(4.0 * rate * delta);
  rotation = V3(0.0f, 0.0f, spinPhase);
  scale = V3(s, s, 1.0f);
  position = R::easedFlight(start, end, t);
  updateXform();
}
