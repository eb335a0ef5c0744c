/*
 * Slides a notice in from its side of the screen and draws it. The tick turns the notice's age
 * into a position and a mirroring scale, and the render places both texts from that position, so
 * they travel with the panel. With no skin the width counts as 0, and the notice then stands at
 * its base at once.
 */
#include "ingame/HudElement.h"

#include <algorithm>

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "gfx/Skin.h"
#include "world/GameServices.h"

namespace {

constexpr UColor kHudElementTextColour = 0x80FFFFFFu;
constexpr uint32_t kHudElementLeftText = 0x12;
constexpr uint32_t kHudElementRightText = 0x18;

}  // namespace

HudElement::HudElement(UColor colour, int32_t newSide, const UString& newText1, const UString& newText2)
    : side(newSide), text1(newText1), text2(newText2) {
  color = colour;
  if (qel && qel->pResourceManager) setSkin(dynamic_cast<Skin*>(qel->pResourceManager->find(false, u"hud:3")));
  bDecoration = true;
}

HudElement::~HudElement() = default;

void HudElement::tick(double time, double delta) {
  QelBase::tick(time, delta);
  // At age 0.25 s, f is 0.5 and k is 0.75, so a quarter of the panel's width is left to travel.
  const double f = std::clamp(2.0 * timeInState, 0.0, 1.0);
  const double k = 1.0 - (1.0 - f) * (1.0 - f);
  const float w = pSkin ? pSkin->width : 0.0f;
  position = base + V3(float(double(w) * (1.0 - k) * double(side)), 0.0f, 0.0f);
  updateXform();
  scale = V3(float(-side), 1.0f, 1.0f);
  updateXform();
}

void HudElement::render() {
  Renderable::render();
  FontQuad* font = GameServices::get().gameFont(u"fontSmall");
  if (!font) return;
  const float w = pSkin ? pSkin->width : 0.0f;
  const float x = position.x, y = position.y, z = position.z;
  // The offsets are measured inwards from the outer edge, so they change sign with the side.
  if (side == -1) {
    font->drawTextAt(x + 8.0f, y, z, kHudElementTextColour, kHudElementLeftText, text1);
    font->drawTextAt(x + (w - 20.0f), y, z, kHudElementTextColour, kHudElementRightText, text2);
  } else {
    font->drawTextAt(x - 8.0f, y, z, kHudElementTextColour, kHudElementRightText, text1);
    font->drawTextAt(x - (w - 20.0f), y, z, kHudElementTextColour, kHudElementLeftText, text2);
  }
}
