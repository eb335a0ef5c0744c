/*
 * Shows one shot as a streak anchored at its end point, which shortens with age until the tracer
 * ends itself.
 */
#include "bullets/UziBulletVisual.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectRules.h"
#include "gfx/Skin.h"

UziBulletVisual::UziBulletVisual(V3 from, V3 to) {
  const V3 d = from - to;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  Skin* streak = EffectRules::findSkin(u"bulletUzi:0");
  // A streak 60 wide for a shot of 300 is stretched 5 times; a skin without width gives 0, which
  // render skips.
  stretch = streak->width > 0.0f ? length / streak->width : 0.0f;
  setSkin(streak);
  position = to;
  // d points back to the muzzle, so adding pi turns the streak along the flight: a shot from (0,
  // 0) to (100, 0) gives 2 pi.
  rotation = V3(0.0f, 0.0f, std::atan2(d.y, d.x) + EffectRules::kPi);
  scale = V3(stretch, 1.0f, 1.0f);
  updateXform();
  flare = new Renderable();
  flare->setSkin(EffectRules::findSkin(u"flareSmall:0"));
  flare->position = to;
  flare->updateXform();
  addChild(flare);
}

UziBulletVisual::~UziBulletVisual() = default;

void UziBulletVisual::tick(double time, double delta) {
  const double age = EffectRules::age(*this);
  const float f = std::clamp(float(age / kShrinkTime), 0.0f, 1.0f);
  const float g = std::clamp(float(age / kFlareTime), 0.0f, 1.0f);
  flare->setScaleXY((0.75f + 0.5f * EffectRules::random()) * 0.5f * (1.0f - g));
  // Scaled from the stored stretch, not the last scale, so the frame rate does not matter: at
  // 0.125 s half the length is left.
  scale = V3(stretch * (1.0f - f), 1.0f, 1.0f);
  updateXform();
  if (f >= 1.0f) EffectRules::end(*this);
  QelBase::tick(time, delta);
}

void UziBulletVisual::render() {
  // A tracer of no length draws its flare only.
  if (scale.x != 0.0f) Renderable::render();
  QelBase::render();
}
