/*
 * Advances its own progress at a random rate; the tick that reaches 1 still sets the last frame,
 * then ends the effect.
 */
#include "fx/EggBreak.h"

#include <algorithm>

#include "fx/EffectRules.h"

using R = EffectRules;

EggBreak::EggBreak(V3 at) {
  sheet = R::findSheet(u"eggBreak");
  rate = 0.75f + 0.75f * R::random();
  setPosition(at.x, at.y, at.z);
}

EggBreak::~EggBreak() = default;

void EggBreak::tick(double, double delta) {
  progress += rate * float(delta);
  setSkin(R::frameByAge(*sheet, std::clamp(progress, 0.0f, 1.0f)));
  if (progress >= 1.0f) R::end(*this);
}
