/*
 * Shrinks a flare to nothing while a random factor makes it flicker. Both constructors choose a
 * skin and a size and leave the rest to place; tick then advances progress by itself, without
 * calling the base class's tick.
 */
#include "fx/FlashEffect.h"

#include <algorithm>
#include <vector>

#include "fx/EffectRules.h"
#include "gfx/Texture.h"

using R = EffectRules;

FlashEffect::FlashEffect(Skin* skin, V3 at, UColor colour, float size, double rate) : size(size), rate(rate) {
  pSkin = skin;
  place(at, colour);
}

FlashEffect::FlashEffect(V3 at, UColor colour, double rate, float size) : size(size), rate(rate) {
  if (size <= 2.0f) {
    const std::vector<Skin*>& skins = R::findSheet(u"flareSmall")->skins;
    pSkin = skins.empty() ? nullptr : skins[0];
  } else {
    pSkin = R::findSkin(u"flareBig:0");
    // The parameter hides the member, hence this->. A size of 3 is stored as 1.5.
    this->size = size / 2.0f;
  }
  place(at, colour);
}

void FlashEffect::place(V3 at, UColor colour) {
  position = at;
  color = colour;
  updateXform();
}

FlashEffect::~FlashEffect() = default;

void FlashEffect::tick(double, double delta) {
  progress += float(rate * delta);
  // The clamp keeps the scale from turning negative in the tick in which progress passes 1.
  const float p = std::clamp(progress, 0.0f, 1.0f);
  const float s = (0.75f + 0.5f * R::random()) * size * (1.0f - p);
  scale.x = scale.y = s;
  updateXform();
  if (progress > 1.0f) R::end(*this);
}
