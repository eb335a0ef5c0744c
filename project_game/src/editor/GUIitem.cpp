/*
 * Draws a themed frame with its caption and hover hint, and fades the caption colour as the mouse
 * comes and goes. The constructor copies the theme's measures before it asks for a style, since
 * setFrameSkins reads the borders held by the item. A tick works out hover, fade and colour, which
 * render then uses, while the disabled and focus states are looked up again for each drawing.
 * Moving an item reaches its children through updateXform.
 */
#include "editor/GUIitem.h"

#include <algorithm>

#include "base/ErrorManager.h"
#include "base/LogicalScreen.h"
#include "editor/GUItheme.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "gfx/FrameSkin.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "input/EventDispatcher.h"
#include "object/QelCore.h"
#include "world/GameServices.h"

namespace gui_item {

constexpr double kHighlightRate = 4.0;
constexpr int32_t kUncut = 9999;

// A skin number past the family's end and a skin that is no Quad both end in the same fatal error.
Quad* frameSource(Texture* family, size_t skin) {
  Quad* quad = skin < family->skins.size() ? dynamic_cast<Quad*>(family->skins[skin]) : nullptr;
  if (!quad) QEL_FATAL(u"Could not find resource '%s:%d'.", qel->pResourceManager->getName(family), int32_t(skin));
  return quad;
}

// Channel by channel, alpha first, truncated.
UColor blendColour(UColor from, UColor to, double t) {
  // Halfway from 0xFF747A80 to 0xFFCC8B00, red goes 116 to 160, green 122 to 130 (130.5 truncated)
  // and blue 128 to 64, giving 0xFFA08240.
  UColor out = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const double a = double((from >> shift) & 0xFF);
    const double b = double((to >> shift) & 0xFF);
    out |= UColor(uint32_t(a + (b - a) * t) & 0xFF) << shift;
  }
  return out;
}

struct CaptionPlace {
  V3 offset;
  uint32_t flags;
  bool bInside;
};

// Offsets count from the item's centre, with y upwards. For w 100 and p 4, CAPTION_LEFT lies at x
// -54, outside the edge at -50, and CAPTION_INSIDE_LEFT at -46.
CaptionPlace captionPlace(int32_t location, float w, float h, float p) {
  switch (location) {
    case GUIitem::CAPTION_INSIDE_TOP: return {V3(0.0f, 0.5f * h - p, 0.0f), 5, true};
    case GUIitem::CAPTION_INSIDE_RIGHT: return {V3(0.5f * w - p, 0.0f, 0.0f), 24, true};
    case GUIitem::CAPTION_INSIDE_LEFT: return {V3(p - 0.5f * w, 0.0f, 0.0f), 18, true};
    case GUIitem::CAPTION_LEFT: return {V3(-0.5f * w - p, 0.0f, 0.0f), 24, false};
    case GUIitem::CAPTION_CENTRE: return {V3(0.0f, 0.0f, 0.0f), 20, false};
    case GUIitem::CAPTION_RIGHT: return {V3(0.5f * w + p, 0.0f, 0.0f), 18, false};
    case GUIitem::CAPTION_ABOVE: return {V3(0.0f, 0.5f * h + p, 0.0f), 36, false};
    default: ErrorManager::error(u"Invalid caption location.");
  }
}

}  // namespace gui_item

GUIitem::GUIitem(GUItheme* theme, int32_t style) : pTheme(theme) {
  frameMargin = theme->frameMargin;
  borderLeftTop[0] = theme->borderLeftTop[0];
  borderLeftTop[1] = theme->borderLeftTop[1];
  borderBottomRight[0] = theme->borderBottomRight[0];
  borderBottomRight[1] = theme->borderBottomRight[1];
  pFont = theme->pFont;
  // Hit-testable: the mouse test needs the inverse transform.
  bHasInvXform = true;
  theme->setStyle(this, style);
  setSize(width, height);
}

GUIitem::~GUIitem() { deleteFrames(); }

void GUIitem::deleteFrames() {
  // Dropped before the deletes, because the current skin is one of these frames.
  pSkin = nullptr;
  delete normalFrame;
  delete focusedFrame;
  delete disabledFrame;
  normalFrame = focusedFrame = disabledFrame = nullptr;
}

// The new frames are not laid out here; setSize does that, which is why the constructor calls it
// after setStyle.
void GUIitem::setFrameSkins(Texture* family) {
  deleteFrames();
  FrameSkin** frames[3] = {&disabledFrame, &normalFrame, &focusedFrame};
  for (size_t skin = 0; skin < 3; ++skin) {
    auto* frame = new FrameSkin(gui_item::frameSource(family, skin));
    frame->setBorders(borderLeftTop[0], borderLeftTop[1], borderBottomRight[0], borderBottomRight[1]);
    *frames[skin] = frame;
  }
  setSkin(normalFrame);
}

void GUIitem::setSize(int32_t w, int32_t h) {
  width = w;
  height = h;
  // An item without frames, as with style 0, only stores its size.
  if (!normalFrame) return;
  const float fw = float(w + 2 * frameMargin);
  const float fh = float(h + 2 * frameMargin);
  for (FrameSkin* frame : {normalFrame, focusedFrame, disabledFrame}) frame->layout(fw, fh);
  updateXform();
}

void GUIitem::appendChild(GUIitem* child) {
  addChild(child);
  updateXform();
}

void GUIitem::updateXform() {
  // Comes first, because the loop hands on the xform computed here.
  Renderable::updateXform();
  for (BasicLink* p = pFirstChild; p; p = p->pNext)
    if (auto* child = dynamic_cast<Renderable*>(static_cast<QelBase*>(p))) child->setPostXform(xform);
}

bool GUIitem::isDisabled() const {
  for (const QelBase* o = this; o; o = o->getParent())
    if (o->bInputDisabled) return true;
  return false;
}

bool GUIitem::hasFocus() const { return qel->pEventDispatcher && qel->pEventDispatcher->focus.get() == this; }

void GUIitem::tick(double time, double delta) {
  tickChildren(time, delta);
  bHovered = qel->pEventDispatcher && qel->pEventDispatcher->hovered.get() == this;
  // The fade runs at the same rate both ways: a delta of 0.1 adds 0.4, so the third hovered tick
  // would reach 1.2 and is clamped to 1.
  highlight += (bHovered ? gui_item::kHighlightRate : -gui_item::kHighlightRate) * delta;
  highlight = std::clamp(highlight, 0.0, 1.0);
  currentColour = isDisabled() ? disabledColour : gui_item::blendColour(normalColour, hoverColour, highlight);
}

void GUIitem::render() {
  // Returning here also leaves out the children, which are drawn at the end.
  if (bHidden) return;
  const bool bDisabled = isDisabled();
  FrameSkin* frame = bDisabled ? disabledFrame : hasFocus() ? focusedFrame : normalFrame;
  setSkin(frame);
  Renderable::render();

  if (bHovered) {
    if (FontQuad* hintFont = GameServices::get().gameFont(u"fontSmall")) {
      // The hint's place ignores the item: 4 units above the bottom of a screen whose origin is
      // its centre.
      const float y = 4.0f - float(kLogicalScreenHeight) / 2.0f;
      if (!bDisabled)
        hintFont->drawTextWithShadowAt(0.0f, y, 0.0f, 0xFFFFFFFF, V3(0.0f, -1.0f, 0.0f), 0xFF000000, hint);
      else
        hintFont->drawTextAt(0.0f, y, 0.0f, 0xFFFFFFFF, 36, disabledHint);
    }
  }

  if (!caption.empty()) {
    // Caption offsets are measured from the outer frame, margin included, unlike the width limit
    // below.
    const float w = float(width + 2 * frameMargin);
    const float h = float(height + 2 * frameMargin);
    const float p = float(pTheme->captionGap);
    const gui_item::CaptionPlace place = gui_item::captionPlace(captionLocation, w, h, p);
    if (pFont) {
      // A temporary object carries the caption's offset and colour, so the item's own transform
      // and colour stay untouched.
      Renderable placer;
      placer.postXform = xform;
      placer.position = place.offset;
      placer.color = currentColour;
      placer.updateXform();
      // Inside captions keep the gap at both ends: width 100 and gap 4 leave 92. Outside ones get
      // a limit of 9999.
      const int32_t maxWidth = place.bInside ? int32_t(float(width) - 2.0f * p) : gui_item::kUncut;
      pFont->drawTextEllipsis(&placer, place.flags, maxWidth, caption);
    }
  }

  // Last, so that the children appear over the frame and caption.
  QelBase::render();
}

bool GUIitem::deliverOwnEvent(int32_t type) {
  Event event;
  event.type = type;
  event.pSender = this;
  event.pTarget = this;
  event.pDispatcher = qel->pEventDispatcher;
  return deliverEvent(event);
}
