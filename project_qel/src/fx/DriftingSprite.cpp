/*
 * Computes the head and tail distances afresh from the age in each tick, then fits one stretched
 * skin between them.
 */
#include "fx/DriftingSprite.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectRules.h"
#include "gfx/Skin.h"

using R = EffectRules;

DriftingSprite::DriftingSprite(Skin* skin, V3 at, float angle, UColor colour, double rate, float speed)
    : origin(at), angle(angle), speed(speed), rate(rate) {
  bDecoration = true;
  directionX = std::cos(angle);
  directionY = std::sin(angle);
  pSkin = skin;
  rotation.z = angle;
  color = colour;
  position = at;
  scale = V3(0.0f, 0.0f, 1.0f);
  updateXform();
}

DriftingSprite::~DriftingSprite() = default;

void DriftingSprite::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const double t = rate * R::age(*this);
  const float c = float(std::clamp(t, 0.0, 1.0));
  const float k = float(std::clamp(t - 0.25, 0.0, 1.0));
  const float head = speed * (1.0f - (1.0f - c) * (1.0f - c));
  // At speed 100 and t 0.5 the head is at 75 and the tail, with k 0.25, at 54.6875.
  const float tail = 1.25f * speed * (1.0f - (1.0f - k) * (1.0f - k));
  position = origin + V3(directionX * head, directionY * head, climb * head);
  const float width = pSkin ? pSkin->width : 0.0f;
  scale.x = (head - tail) / width;
  scale.y = std::max(scale.x / 2.0f, 0.25f);
  scale.z = 1.0f;
  updateXform();
  // At positive speed the two meet at t 0.75, both at 0.9375 x speed, so the first condition ends
  // the streak soon after.
  if (tail > head || t > kLastAge) R::end(*this);
}
