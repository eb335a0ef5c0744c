#include "fx/AirBubble.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "fx/EffectRules.h"
#include "gfx/Texture.h"

using R = EffectRules;

AirBubble::AirBubble(V3 at, float size, UColor colour, double life, float angle, float speed) : life(life) {
  bDecoration = true;
  start = at;
  end = R::flightEnd(at, angle, speed);
  wobbleFreq = 4.0 + 4.0 * double(R::random());
  wobblePhase = double(R::kTwoPi * R::random());
  const std::vector<Skin*>& skins = R::findSheet(u"airBubble")->skins;
  const int n = int(skins.size());
  int i = 0;
  while (size > 1.1f && i < n - 1) {
    size /= 2.0f;
    ++i;
  }
  pSkin = n > 0 ? skins[size_t(i)] : nullptr;
  this->size = size;
  color = colour & 0x00FFFFFFu;
  // Drawn before its first tick (transparent) where it starts.
  position = start;
  updateXform();
}

AirBubble::~AirBubble() = default;

void AirBubble::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const double age = R::age(*this);
  if (age > life) {
    R::end(*this);
    return;
  }
  const V3 p = R::easedFlight(start, end, float(age));
  const double f = std::clamp(age / life, 0.0, 1.0);
  position = p + V3(float(8.0 * std::cos(age * wobbleFreq + wobblePhase) * f), float(64.0 * age), 0.0f);
  const float pulse = float(1.0 + std::cos(8.0 * std::numbers::pi * time) / 32.0);
  scale = V3(size * pulse, size / pulse, 1.0f);
  const double g = std::clamp((age - 0.6 * life) / (0.4 * life), 0.0, 1.0);
  const UColor alpha = UColor(int(double(kMaxAlpha) * (1.0 - g)));
  color = (color & 0x00FFFFFFu) | alpha << 24;
  updateXform();
}
