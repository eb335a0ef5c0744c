/*
 * Carries a point along a falling path and turns elapsed time into puffs. Each puff is a
 * SmokeBurst owned as a child here, while its particles go straight into the layers handed to the
 * constructor. Motion and ageing run in scaled time, the puff timer in plain seconds.
 */
#include "fx/SmokeEmitter.h"

#include <cmath>

#include "fx/EffectRules.h"
#include "fx/SmokeBurst.h"

using R = EffectRules;

SmokeEmitter::SmokeEmitter(V3 at, float size, const UColor colours[6], QelBase* layer0, QelBase* layer1,
                           QelBase* layer2, double timeScale, double preAdvance, float speed, float angle)
    : layers{layer0, layer1, layer2}, timeScale(timeScale), size(size) {
  // Copied because SmokeBurst passes a local array that is gone once its constructor returns.
  for (int i = 0; i < 6; ++i) this->colours[i] = colours[i];
  velocity = V3(std::cos(angle), std::sin(angle), 0.0f) * speed;
  position = R::preAdvanced(at, velocity, preAdvance);
}

SmokeEmitter::~SmokeEmitter() = default;

UColor SmokeEmitter::lerpColour(UColor start, UColor end, double n) {
  UColor out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double a = double((start >> shift) & 0xFFu), b = double((end >> shift) & 0xFFu);
    // Channels 16 and 32 at n = 0.5 give 24. n must stay within 0 to 1, or a channel could leave
    // its 8 bits and spill into its neighbours; tick returns before this call once n is past 1.
    out |= UColor(int(a + (b - a) * n)) << shift;
  }
  return out;
}

void SmokeEmitter::tick(double time, double delta) {
  QelBase::tick(time, delta);
  const double n = R::age(*this) * timeScale;
  if (n > 1.0) {
    if (!pFirstChild) R::end(*this);
    return;
  }
  const double dt = timeScale * delta;
  velocity.y = R::fallSpeed(velocity.y, delta, timeScale);
  position += velocity * float(dt);
  const float heading = std::atan2(position.y - previous.y, position.x - previous.x);
  previous = position;

  timer += delta;
  if (timer < interval) return;
  // Starting again from zero drops any excess, so one long step makes a single puff, not several.
  timer = 0.0;
  const UColor a = lerpColour(colours[0], colours[1], n);
  const UColor b = lerpColour(colours[2], colours[3], n);
  const UColor c = lerpColour(colours[4], colours[5], n);
  const float puffSize = float(4.0 - 2.0 * n * n) * size;
  // Equal minimum and maximum fix the speed, size and rate, which leaves only the angle within the
  // cone to chance.
  addChild(new SmokeBurst(1, position, 50.0f, 50.0f, heading + R::kPi, R::kPi / 4.0f, puffSize, puffSize, a, b, c,
                          layers[0], layers[1], layers[2], timeScale, timeScale));
}
