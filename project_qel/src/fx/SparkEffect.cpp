/*
 * Spawns all sparks as children at construction and afterwards animates only its own flare. The
 * effect itself is the flare's renderable, so it has to outlive the flare while sparks remain.
 */
#include "fx/SparkEffect.h"

#include <algorithm>

#include "fx/DriftingSprite.h"
#include "fx/EffectRules.h"

using R = EffectRules;

SparkEffect::SparkEffect(int count, V3 at, float speedMin, float speedMax, float baseAngle, float spread,
                         UColor colour, float size, double rate)
    : size(size) {
  pSkin = R::findSkin(u"flareBig:0");
  position = at;
  updateXform();
  Skin* sparkSkin = R::findSkin(colour ? u"spark:0" : u"spark:1");
  const UColor sparkColour = colour ? colour : 0xFFFFFFFFu;
  for (int i = 0; i < count; ++i) {
    const R::Heading h = R::cone(baseAngle, spread, speedMin, speedMax);
    addChild(new DriftingSprite(sparkSkin, at, h.angle, sparkColour, rate, h.speed));
  }
  color = colour ? colour : kFlareColourOfColour0;
}

SparkEffect::~SparkEffect() = default;

void SparkEffect::tick(double time, double delta) {
  Renderable::tick(time, delta);
  // f reaches 1 at an age of 0.25 seconds; at 0.125 the flare has half its size.
  const float f = std::min(float(4.0 * R::age(*this)), 1.0f);
  scale.x = scale.y = size * (1.0f - f);
  updateXform();
  if (f >= 1.0f && !pFirstChild) R::end(*this);
}

void SparkEffect::render() {
  // The order of these two calls decides what is on top; swapped, the sparks would cover the
  // flare.
  QelBase::render();
  Renderable::render();
}
