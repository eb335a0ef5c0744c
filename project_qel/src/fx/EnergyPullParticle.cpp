/*
 * Stretches a streak between a head and a tail that follow the same curve to the centre a quarter
 * of a second apart. Skins, colours and rotation are fixed at construction; position and length
 * are worked out afresh from the age in every tick.
 */
#include "fx/EnergyPullParticle.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectRules.h"
#include "gfx/Skin.h"

using R = EffectRules;

EnergyPullParticle::EnergyPullParticle(Skin* streak, Skin* head, UColor colourStreak, UColor colourHead, V3 centre,
                                       float distance, float angle)
    : centre(centre), angle(angle), distance(distance) {
  pSkin = streak;
  color = colourStreak;
  rotation.z = angle + R::kPi;
  inner.pSkin = head;
  inner.color = colourHead;
  inner.position = streak->origin;
  bDecoration = true;
  inner.bDecoration = true;
  updateXform();
  inner.updateXform();
}

EnergyPullParticle::~EnergyPullParticle() = default;

void EnergyPullParticle::tick(double time, double delta) {
  QelBase::tick(time, delta);
  const float age = float(R::age(*this));
  const float c = std::clamp(4.0f * age, 0.0f, 1.0f);
  const float head = distance * (1.0f - c * c);
  const float k = std::clamp(4.0f * age - 1.0f, 0.0f, 1.0f);
  const float tail = distance * (1.0f - k * k);
  position = centre + V3(std::cos(angle), std::sin(angle), 0.0f) * head;
  // With distance 100 at age 0.125 the head is at 75 and the tail still at 100: 25 units, divided
  // by the skin's width to give a scale.
  const float length = (tail - head) / pSkin->width;
  scale = V3(length, length / 2.0f, 1.0f);
  updateXform();
  inner.setPostXform(xform);
  if (tail <= 0.0f) R::end(*this);
}

void EnergyPullParticle::render() {
  Renderable::render();
  inner.render();
}
