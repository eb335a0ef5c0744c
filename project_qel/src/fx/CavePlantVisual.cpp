/*
 * Picks a random look once, then computes the place straight from the tick's absolute time, so no
 * drift builds up between ticks.
 */
#include "fx/CavePlantVisual.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectRules.h"

CavePlantVisual::CavePlantVisual(Renderable* _owner, UColor colour) : owner(_owner) {
  amplitude = 10.0f + 35.0f * EffectRules::random();
  phaseA = EffectRules::random();
  phaseB = EffectRules::random();
  speed = 0.25 * (0.5 + 0.5 * double(EffectRules::random()));
  setSkin(EffectRules::findSkin(u"cavePlant:5"));
  const float s = 0.7f + 0.3f * EffectRules::random();
  scale = V3(s, s, scale.z);
  rotation.z = EffectRules::kTwoPi * EffectRules::random();
  color = colour;
}

CavePlantVisual::~CavePlantVisual() = default;

void CavePlantVisual::tick(double time, double) {
  const double p = speed * time + phaseB;
  // While p grows by 1, x swings three times and y twice.
  const float x = amplitude * float(std::cos((double(phaseA) + p) * 6.0 * EffectRules::kPi));
  float y = amplitude * float(std::sin(p * 4.0 * EffectRules::kPi));
  // c is 0 up to x -50 and 1 from x 0 on; at x -25 it is 0.5, which leaves y 0.4375 of its swing.
  const float c = std::clamp((x + 50.0f) / 50.0f, 0.0f, 1.0f);
  y *= 0.25f + 0.75f * c * c;
  position = V3(x, y, 0.0f);
  updateXform();
  if (owner) setPostXform(owner->xform);
}
