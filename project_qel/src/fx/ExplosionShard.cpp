/*
 * Flies a shard along a path fixed at construction while its colour, frame and length all follow
 * the normalised age. The shard stays turned along its flight angle, so the stretch in x lies
 * along its path.
 */
#include "fx/ExplosionShard.h"

#include "fx/EffectRules.h"
#include "gfx/Texture.h"

using R = EffectRules;

namespace {

UColor argb(int a, int r, int g, int b) { return UColor(a) << 24 | UColor(r) << 16 | UColor(g) << 8 | UColor(b); }

} // namespace

ExplosionShard::ExplosionShard(V3 at, float size, Texture* sheet, double rate, float angle, float speed)
    : sheet(sheet), rate(rate), size(size) {
  bDecoration = true;
  start = at;
  end = R::flightEnd(at, angle, speed);
  position = start;
  rotation.z = angle;
  updateXform();
}

ExplosionShard::~ExplosionShard() = default;

// Yellow turns to red in the first quarter, then red to dark grey (64, 64, 64). At t = 0.125 the
// green is 127; at t = 0.25 both formulas give pure red, so the colour doesn't jump.
UColor ExplosionShard::colourAt(float t) {
  if (t < 0.25f) {
    const float u = t / 0.25f;
    return argb(255, 255, int(255.0f * (1.0f - u)), 0);
  }
  const float u = (t - 0.25f) / 0.75f;
  return argb(255, int(255.0f - 191.0f * u), int(64.0f * u), int(64.0f * u));
}

void ExplosionShard::tick(double time, double delta) {
  Renderable::tick(time, delta);
  float t = 0.0f;
  if (!R::normalisedAgeOrEnd(*this, rate, t)) return;
  color = colourAt(t);
  pSkin = R::frameByAge(*sheet, t);
  scale = V3((6.0f - 5.0f * t) * size, size, 1.0f);
  position = R::easedFlight(start, end, t);
  updateXform();
}
