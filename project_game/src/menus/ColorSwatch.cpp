/*
 * Handles presses and drawing for a grid choice, while subclasses supply the preview and the
 * selected test. An enabled swatch reports a press through onClick; a locked one opens a message
 * box instead.
 */
#include "menus/ColorSwatch.h"

#include "base/Format.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "input/QelInput.h"
#include "menus/ContextMenuPage.h"
#include "menus/ContextMessageBox.h"

ColorSwatch::ColorSwatch(bool bEnabled_) : MenuItem(V3(0.0f, 0.0f, 0.0f), UString(), UString()), bEnabled(bEnabled_) {
  setFrameSkin(u"gui-game-colorSwatch", 8, 0, 0, 8);
  setWidth(48);
  captionLocation = CAPTION_INSIDE;
  bShadow = false;
}

void ColorSwatch::tick(double time, double delta) {
  MenuItem::tick(time, delta);
  if (!bHovered || bDisabled || !qel->pQelInput->anyTouchWentDown()) return;
  if (bEnabled) {
    onClick();
    return;
  }
  auto* box = new ContextMessageBox();
  box->text = ContextMenuPage::text(u"FEATURELOCKED");
  box->build();
  // Without a manager nobody takes the box over, so it is deleted here.
  if (ContextManager* manager = findContextManager()) manager->addContext(box);
  else delete box;
}

void ColorSwatch::render() {
  MenuItem::render();
  renderPreview();
  if (!bEnabled) drawGlyph(GLYPH_LOCK);
  else if (!bHidden && isSelected()) drawCheckMark();
  if (!qel->bDebugLocked) {
    const V3 at = position + V3(0.0f, -10.0f, 0.0f);
    // Only the low 24 bits are printed: 0xFF202020 reads 202020.
    gameFont(u"fontSmall")->drawTextAt(at.x, at.y, at.z, 0xFF000000u, 20, formatString(u"%06x", color & 0x00FFFFFFu));
  }
}

void ColorSwatch::renderPreview() {}
