/*
 * Runs the shared look and feel of the menu widgets. Each tick derives hover, highlight, pulse,
 * scale and text colour from the pointer, and render then draws from those stored values: shadow,
 * frame, glow, the subclass's value, hint and caption, in that order. A subclass that overrides
 * tick has to call this one before it reads bHovered. The frame and its glow are separate
 * renderables that must keep equal sizes, which is why both skins are always replaced and laid out
 * together.
 */
#include "menus/MenuItem.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "gfx/FrameSkin.h"
#include "gfx/QelGraphics.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "input/QelInput.h"
#include "input/Touch.h"
#include "language/Language.h"
#include "menus/ContextMenu.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Skin n of a registered sheet as the picture a frame is cut from.
Quad* familySkin(const UString& family, int n) {
  auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, family));
  if (!sheet) QEL_FATAL(u"Could not find resource '%s'.", family);
  // Too few skins and a skin that is no Quad lead to the same fatal error.
  Quad* quad = size_t(n) < sheet->skins.size() ? dynamic_cast<Quad*>(sheet->skins[size_t(n)]) : nullptr;
  if (!quad) QEL_FATAL(u"Could not find resource '%s:%d'.", family, n);
  return quad;
}

// Blends each of the four bytes separately, alpha included, and truncates: 0xFF00A8F0 to
// 0xFFFFFFFF at t = 0.5 gives 0xFF7FD3F7.
UColor lerpColour(UColor from, UColor to, double t) {
  UColor result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = int((from >> shift) & 0xFFu), b = int((to >> shift) & 0xFFu);
    const int c = int(double(a) + double(b - a) * t);
    result |= UColor(std::clamp(c, 0, 255)) << shift;
  }
  return result;
}

void playSound(const char16_t* name) {
  if (auto* sound = dynamic_cast<Sound*>(qel->pResourceManager->find(true, name))) sound->play();
}

} // namespace

MenuItem::MenuItem(const V3& at, const UString& caption_, const UString& hint_)
    : captionLocation(ContextMenu::readingOrder.skinAlignStart), caption(caption_), hint(hint_) {
  const QelGraphics& g = *qel->pQelGraphics;
  // A viewport narrower than half the screen gets the small font: 600 of 1280 does, 640 does not.
  pFont = gameFont(g.viewportWidth * 2 < g.screenWidth ? u"fontSmall" : u"fontMedium");
  V3 p = at;
  if (qel->pLanguage->bRightToLeft == 1) p.x = -p.x;
  setPosition(p.x, p.y, p.z);
  glow.setPosition(p.x, p.y, p.z);
  setFrameSkin(u"gui-game-editbox", 25, 0, 0, 25);
  setWidth(256);
}

MenuItem::~MenuItem() = default;

void MenuItem::setFrameSkin(const UString& family, int32_t left, int32_t top, int32_t bottom, int32_t right) {
  // The old frames go with the new ones set: the renderables release the skins they own.
  auto* frame = new FrameSkin(familySkin(family, 0));
  auto* glowFrame = new FrameSkin(familySkin(family, 1));
  frame->setBorders(left, top, bottom, right);
  glowFrame->setBorders(left, top, bottom, right);
  // Old frames are remembered only if owned. Clearing the ownership flags first keeps setSkin from
  // releasing them, so they live until the new frames are in place and are deleted exactly once
  // below.
  Skin* oldFrame = bOwnsSkin ? pSkin : nullptr;
  Skin* oldGlow = glow.bOwnsSkin ? glow.pSkin : nullptr;
  bOwnsSkin = false;
  glow.bOwnsSkin = false;
  setSkin(frame);
  glow.setSkin(glowFrame);
  bOwnsSkin = true;
  glow.bOwnsSkin = true;
  delete oldFrame;
  delete oldGlow;
  setWidth(frameWidth);
}

void MenuItem::setWidth(int32_t width) {
  frameWidth = width;
  // The casts are unchecked: both skins must be FrameSkins, so setFrameSkin has to run before any
  // call that sets the width.
  static_cast<FrameSkin*>(pSkin)->layout(float(width), 0.0f);
  static_cast<FrameSkin*>(glow.pSkin)->layout(float(width), 0.0f);
  updateXform();
  glow.updateXform();
}

void MenuItem::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const QelInput& input = *qel->pQelInput;

  bHovered = bForceHover;
  if (!bHovered && qel->pCurrentContext && pSkin) {
    // Divides by baseScale and not by the animated scale, so the squash after a touch cannot move
    // the edge of the hit area under the pointer.
    const V3 local = (qel->pCurrentContext->getMousePosition() - position) * (1.0f / baseScale);
    bHovered = pSkin->isPointInside(local);
  }

  if (input.getInputMode() == QelInput::INPUT_TOUCH) {
    // Touch input has no resting pointer, so the highlight switches at once with the finger
    // instead of fading over a quarter of a second.
    highlight = bHovered && input.touchPressed(0) ? 1.0 : 0.0;
  } else {
    highlight += (bHovered ? 4.0 : -4.0) * delta;
  }
  highlight = std::clamp(highlight, 0.0, 1.0);

  pulse = std::max(0.0f, pulse - float(4.0 * delta));
  if (bHovered && !bDisabled && input.anyTouchWentDown()) pulse = 1.0f;

  // One damped sine wave as pulse falls from 1 to 0 in a quarter of a second. At 0.75 s is about
  // 1.11, wide and flat; at 0.25 it is about 0.96, narrow and tall; at 1 and 0 it is 1. Height
  // takes the inverse factor.
  const float s = float(std::sin(-2.0 * kPi * double(pulse))) * 0.15f * pulse + 1.0f;
  if (baseScale * s != scale.x) setScale(baseScale * s, baseScale / s, 1.0f);

  currentColour = bDisabled ? disabledColour : lerpColour(normalColour, hoverColour, highlight);
}

void MenuItem::render() {
  if (bHidden) return;
  if (bShadow && qel->pQelGraphics->bTextShadows) {
    const V3 at = position;
    const UColor colour = color;
    // The shadow is the item itself drawn two units lower in translucent black. Position, colour
    // and transform must all be restored before the real drawing, since the glow and caption below
    // read them too.
    position = at + V3(0.0f, -2.0f, 0.0f);
    color = 0x40000000u;
    updateXform();
    Renderable::render();
    position = at;
    color = colour;
    updateXform();
  }
  Renderable::render();
  if (!bDisabled && highlight > 0.0) {
    // The glow has no parent link to the item, so it copies the current placement each time it is
    // drawn.
    glow.position = position;
    glow.rotation = rotation;
    glow.scale = scale;
    glow.color = (glow.color & 0x00FFFFFFu) | (UColor(std::clamp(highlight, 0.0, 1.0) * 255.0) << 24);
    glow.updateXform();
    glow.render();
  }
  renderValue(position);

  if (bHovered) {
    const UString& text = bDisabled ? disabledHint : hint;
    if (!text.empty())
      gameFont(u"fontSmall")->drawTextWithShadowAt(0.0f, 2.0f - float(qel->pQelGraphics->screenHeight / 2), 0.0f,
                                                 0xFFFFFFFFu, V3(0.0f, -1.0f, 0.0f), 0x80000000u, text);
  }

  // Offsets are in the item's local units and pass through local2world: at width 256 a left
  // caption is anchored at x = -133. An unlisted location is fatal even when the caption is empty,
  // because the switch comes before that test.
  const float w = pSkin ? pSkin->width : 0.0f, h = pSkin ? pSkin->height : 0.0f;
  V3 offset;
  uint32_t flags = 0;
  switch (captionLocation) {
    case CAPTION_LEFT: offset = V3(-0.5f * w - 5.0f, 0.0f, 0.0f), flags = 24; break;
    case CAPTION_INSIDE: flags = 20; break;
    case CAPTION_RIGHT: offset = V3(0.5f * w + 5.0f, 0.0f, 0.0f), flags = 18; break;
    case CAPTION_ABOVE: offset = V3(0.0f, 0.5f * h + 5.0f, 0.0f), flags = 36; break;
    default: QEL_FATAL(u"Invalid caption location.");
  }
  if (caption.empty() || !pFont) return;
  // A temporary renderable carries placement and colour to the font, so the item's own fields stay
  // untouched.
  Renderable placer;
  placer.position = local2world(offset);
  placer.rotation = rotation;
  placer.scale = scale;
  placer.color = bDisabled && captionLocation != CAPTION_INSIDE ? disabledCaptionColour : currentColour;
  if (captionLocation == CAPTION_INSIDE) placer.scale = placer.scale * captionFitScale();
  placer.updateXform();
  if (bShadow && !bDisabled) pFont->drawTextWithShadow(&placer, flags, V3(0.0f, -2.0f, 0.0f), 0x40000000u, caption);
  else pFont->drawText(&placer, flags, caption);
}

FontQuad* MenuItem::gameFont(const char16_t* name) {
  auto* font = dynamic_cast<FontQuad*>(qel->pResourceManager->find(true, name));
  if (!font) QEL_FATAL(u"Could not find resource '%s'.", name);
  return font;
}

ContextManager* MenuItem::findContextManager() {
  for (QelBase* node = getParent(); node; node = node->getParent())
    if (auto* manager = dynamic_cast<ContextManager*>(node)) return manager;
  return nullptr;
}

float MenuItem::fitScale(const UString& text) const {
  if (!pSkin || !pFont) return 1.0f;
  // Shrunk uniformly to the value's room.
  const int32_t room = int32_t(valueRoom());
  const float textWidth = pFont->measureText(false, nullptr, 20, text).width;
  return room > 10 && textWidth > float(room) ? float(room) / textWidth : 1.0f;
}

float MenuItem::valueRoom() const { return pSkin ? pSkin->width - pSkin->height : 0.0f; }

float MenuItem::captionFitScale() const { return fitScale(caption); }

void MenuItem::drawCheckMark() { drawGlyph(GLYPH_CHECK); }

void MenuItem::drawGlyph(char16_t glyph) {
  if (!pFont) return;
  Renderable placer;
  placer.position = local2world(V3(0.0f, 0.0f, 0.0f));
  placer.rotation = rotation;
  placer.scale = scale;
  placer.color = currentColour;
  placer.updateXform();
  pFont->drawText(&placer, FontQuad::FLAG_CENTRED | FontQuad::FLAG_MIDDLE_OF_CELL, UString(1, glyph));
}

void MenuItem::drawValueText(const V3& at, const UString& text, float fit) {
  if (!pFont) return;
  Renderable placer;
  placer.position = at;
  placer.rotation = rotation;
  placer.scale = scale * fit;
  placer.color = currentColour;
  placer.updateXform();
  if (bShadow) pFont->drawTextWithShadow(&placer, 20, V3(0.0f, -2.0f, 0.0f), 0x40000000u, text);
  else pFont->drawText(&placer, 20, text);
}

void MenuItem::getFocusPoint(V3& point, int index) {
  if (index != 0) {
    point = V3(-1.0f, -1.0f, -1.0f);
    return;
  }
  const float h = pSkin ? pSkin->height : 0.0f;
  // The item must already belong to a screen, as the result is used without a null test.
  auto* context = static_cast<Context*>(findContext());
  point = context->worldToCursor(V3(position.x, position.y - 0.25f * h, position.z));
}

void MenuItem::renderValue(const V3&) {}

void MenuItem::playMenuSound(const char16_t* name) { playSound(name); }

void MenuItem::onClick() {
  bActivated = true;
  playSound(u"mouseClick");
}
