/*
 * Sets compact metrics for editor items and dresses them through the standard theme's applyFamily,
 * so both themes share one way of finding and applying frame sheets.
 */
#include "menus/GUIthemeMinimal.h"

#include "base/ErrorManager.h"
#include "menus/GUIthemeStandard.h"
#include "world/GameServices.h"

GUIthemeMinimal::GUIthemeMinimal() {
  itemHeight = 10;
  captionGap = 1;
  frameMargin = 0;
  borderLeftTop[0] = borderLeftTop[1] = 3;
  borderBottomRight[0] = borderBottomRight[1] = 3;
  pFont = GameServices::get().gameFont(u"fontTiny");
}

GUIthemeMinimal::~GUIthemeMinimal() = default;

void GUIthemeMinimal::setStyle(GUIitem* item, int32_t style) {
  if (style < 0 || style >= STYLE_COUNT) ErrorManager::error(u"Unhandled style");
  if (style == 0) return;
  // Style 1 keeps its own family; the remaining framed styles look alike here.
  GUIthemeStandard::applyFamily(item, style == 1 ? u"gui-invisible" : u"gui-minimal-generic");
}
