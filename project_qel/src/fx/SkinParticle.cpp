#include "fx/SkinParticle.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectRules.h"
#include "gfx/Skin.h"

using R = EffectRules;

SkinParticle::SkinParticle(Skin* skin, V3 at, float speed, float size, double rate, float angle)
    : rate(rate), size(size), speed(speed) {
  bDecoration = true;
  pSkin = skin;
  turn = -std::cos(angle);
  stretch = std::min(speed / 2.0f, 50.0f);
  position = at;
  rotation = V3(0.0f, 0.0f, angle);
  scale = V3(0.0f, 0.0f, 1.0f);
  updateXform();
}

SkinParticle::~SkinParticle() = default;

void SkinParticle::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const double t = rate * R::age(*this);
  if (t > 1.0) R::end(*this);
  const double step = rate * delta;
  rotation.z += float(double(turn) * step);
  const float heading = rotation.z;
  position.x += float(double(std::cos(heading) * speed) * step);
  position.y += float(double(std::sin(heading) * speed) * step);
  const float width = pSkin ? pSkin->width : 0.0f;
  scale = V3(std::sin(R::kPi * float(t)) * stretch / width, size, 1.0f);
  updateXform();
}
