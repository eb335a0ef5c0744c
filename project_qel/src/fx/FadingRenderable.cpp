/*
 * Runs a timeline of delay, fade-in, hold and fade-out on two counters, delay and shown, that tick
 * advances by its step; render looks only at the delay.
 */
#include "fx/FadingRenderable.h"

#include <algorithm>

#include "fx/EffectRules.h"

FadingRenderable::FadingRenderable() = default;

FadingRenderable::~FadingRenderable() = default;

void FadingRenderable::tick(double time, double delta) {
  Renderable::tick(time, delta);
  if (delay > 0.0) delay -= delta;
  if (delay > 0.0) return;
  if (!(total > shown)) {
    EffectRules::end(*this);
    return;
  }
  shown += delta;
  double a;
  // The fade-in is tested first, so it wins where the two fades overlap.
  if (fadeIn > 0.0 && shown < fadeIn) {
    a = std::max(shown / fadeIn, 0.0);
  } else if (fadeOut > 0.0 && shown > total - fadeOut) {
    // The last step can carry shown past total; the lower bound then keeps the alpha at 0.
    a = std::max((total - shown) / fadeOut, 0.0);
  } else {
    color = (color & 0x00FFFFFFu) | 0xFF000000u;
    return;
  }
  const UColor alpha = UColor(int(255.0 * std::min(a, 1.0)));
  color = (color & 0x00FFFFFFu) | alpha << 24;
}

void FadingRenderable::render() {
  if (delay <= 0.0) Renderable::render();
}
