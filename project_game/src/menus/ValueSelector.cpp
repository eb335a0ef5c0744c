/*
 * Lets the player change a number with a pair of arrow glyphs on a menu frame. A press found in
 * tick() is measured against both arrow points and moves the caller's variable by one step,
 * clamped to the bounds; render() reads the same variable to decide which arrows to show. The
 * value lives only behind pVariable, so a change made elsewhere is displayed as well. Frame width
 * comes from the skin, or from frameWidth when there is none.
 */
#include "menus/ValueSelector.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "gfx/Skin.h"
#include "input/QelInput.h"
#include "menus/ContextMenu.h"

namespace {

// The arrows' points lie this far inside the frame's ends; a press steps
// within kArrowReach of them. The glyphs are drawn kArrowInset inside.
constexpr float kArrowPointInset = 24.0f;
constexpr float kArrowInset = 15.0f;
constexpr float kArrowReach = 50.0f;

} // namespace

ValueSelector::ValueSelector(const V3& position, int32_t* variable, int32_t minValue_, int32_t maxValue_,
                             int32_t step_, const UString& caption, const UString& hint)
    : MenuItem(position, caption, hint), pVariable(variable), minValue(minValue_), maxValue(maxValue_), step(step_) {}

ValueSelector::~ValueSelector() = default;

void ValueSelector::tick(double time, double delta) {
  MenuItem::tick(time, delta);
  if (bDisabled || !bHovered || !qel->pQelInput->anyTouchWentDown() || !qel->pCurrentContext) return;
  const V3 p = qel->pCurrentContext->getMousePosition();
  const float halfWidth = 0.5f * (pSkin ? pSkin->width : float(frameWidth));
  // Mirrors the step for right-to-left reading: with sign -1 the left arrow adds and the right one
  // subtracts.
  const int32_t sign = ContextMenu::readingOrder.readingSign < 0 ? -1 : 1;
  auto near = [&](float localX) {
    const V3 arrow = local2world(V3(localX, 0.0f, 0.0f));
    return lengthSquared(p - arrow) < kArrowReach * kArrowReach;
  };
  if (pVariable) {
    // Wide enough not to wrap when a step leaves the int range.
    int64_t v = *pVariable;
    // The side tests keep one press from counting for both arrows on a frame so narrow that their
    // reaches overlap. With value 98, step 5 and maximum 100, the increasing arrow gives 103,
    // which the clamp turns into 100.
    if (p.x < position.x && near(kArrowPointInset - halfWidth)) v -= int64_t(step) * sign;
    else if (p.x > position.x && near(halfWidth - kArrowPointInset)) v += int64_t(step) * sign;
    *pVariable = int32_t(std::clamp<int64_t>(v, minValue, maxValue));
  }
  onClick();
}

void ValueSelector::render() {
  MenuItem::render();
  if (bDisabled || !pFont || !pVariable) return;
  UColor colour = normalColour;
  // Outside touch input the arrows fade with the highlight: the colour comes from hoverColour and
  // the alpha from highlight, so 0.5 gives 127.
  if (qel->pQelInput->getInputMode() != QelInput::INPUT_TOUCH)
    colour = (hoverColour & 0x00FFFFFFu) | UColor(std::clamp(highlight, 0.0, 1.0) * 255.0) << 24;
  const float halfWidth = 0.5f * (pSkin ? pSkin->width : float(frameWidth));
  const bool rightToLeft = ContextMenu::readingOrder.readingSign < 0;
  const int32_t value = *pVariable;
  // An arrow disappears once the value has reached the bound it steps towards; in right-to-left
  // order the left arrow is the one that leads to maxValue.
  const bool leftShown = rightToLeft ? value < maxValue : value > minValue;
  const bool rightShown = rightToLeft ? value > minValue : value < maxValue;
  Renderable placer;
  placer.scale = V3(baseScale, baseScale, 1.0f);
  placer.color = colour;
  auto arrow = [&](float side, uint32_t flags, char16_t glyph) {
    placer.position = V3(position.x + side * (halfWidth - kArrowInset) * baseScale, position.y, position.z);
    placer.updateXform();
    pFont->drawText(&placer, flags, UString(1, glyph));
  };
  if (leftShown) arrow(-1.0f, 18, GLYPH_LEFT);
  if (rightShown) arrow(1.0f, 24, GLYPH_RIGHT);
}

void ValueSelector::getFocusPoint(V3& point, int index) {
  if (index != 0 && index != 1) {
    point = V3(-1.0f, -1.0f, -1.0f);
    return;
  }
  const float reach = 0.5f * (pSkin ? pSkin->width : float(frameWidth)) - kArrowPointInset;
  const V3 arrow(position.x + (index == 0 ? -reach : reach), position.y, position.z);
  point = static_cast<Context*>(findContext())->worldToCursor(arrow);
}

float ValueSelector::valueRoom() const {
  if (!pFont) return MenuItem::valueRoom();
  const float halfWidth = 0.5f * (pSkin ? pSkin->width : float(frameWidth));
  const float arrow = std::max(pFont->measureText(false, nullptr, 0, UString(1, GLYPH_LEFT)).width,
                               pFont->measureText(false, nullptr, 0, UString(1, GLYPH_RIGHT)).width);
  // The wider glyph is reserved on both sides so that the value stays centred: a half width of 200
  // with 20-wide glyphs leaves 2 * (200 - 15 - 20) = 330.
  return 2.0f * (halfWidth - kArrowInset - arrow);
}

void ValueSelector::renderValue(const V3& at) {
  if (!pVariable) return;
  const UString text = formatString(u"%d", *pVariable);
  drawValueText(at, text, fitScale(text));
}
