/*
 * Draws a feather's random traits once at construction, then computes its path, swing and size
 * from its age in each tick. Only the frame phase is accumulated, because its speed changes over
 * the life.
 */
#include "fx/Feather.h"

#include <algorithm>
#include <cmath>

#include "base/Easing.h"
#include "fx/EffectRules.h"

using R = EffectRules;

Feather::Feather(int kind, V3 at, float speed, float angle) {
  start = at;
  target = R::flightEnd(at, angle, speed);
  life = 1.0 + 2.0 * double(R::random());
  swingFreq = 2.0 + 2.0 * double(R::random());
  swingPhase = double(R::kTwoPi * R::random());
  size = 1.0f + 0.4f * R::random();
  sheet = R::findSheet(u"feather");
  const float sign = R::randomSign();
  spin = sign * (0.5f + 2.5f * R::random());
  framePhase = R::random();
  bDecoration = true;
  // The kind adjusts the values after all the draws, so every kind uses up the same random
  // numbers.
  if (kind == 0) {
    size *= 2.0f;
    life *= 2.0;
  } else if (kind == 6) {
    color = kTintKind6;
    size *= 0.5f;
  }
  // Drawn where it starts until its first tick chooses a frame.
  position = start;
}

Feather::~Feather() = default;

void Feather::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const double age = R::age(*this);
  if (age > life) {
    R::end(*this);
    return;
  }
  const V3 p = R::easedFlight(start, target, float(age));
  const double f = std::clamp(age / life, 0.0, 1.0);
  const double swing = 16.0 * std::cos(age * swingFreq + swingPhase);
  // Stays 0 until 85 % of the life is over. With a life of 2 and an age of 1.85 it is 0.15 / 0.3 =
  // 0.5, so the feather is at half size.
  const double g = std::clamp((age - 0.85 * life) / (0.15 * life), 0.0, 1.0);
  const float s = size * float(1.0 - g);
  framePhase = R::wrapPhase(framePhase + float(double(spin) * (1.0 - f) * delta));
  // Without a frame for this phase the feather keeps the skin it has.
  if (Skin* frame = R::frameByPhase(*sheet, framePhase)) pSkin = frame;
  position = p + V3(float(swing * f), float(-64.0 * age), 0.0f);
  scale = V3(s, s, 1.0f);
  updateXform();
}
