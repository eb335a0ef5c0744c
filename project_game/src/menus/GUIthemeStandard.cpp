/*
 * Supplies the editor's default metrics and turns a style number into a frame sheet. setStyle
 * adjusts the borders where a style needs it, then applyFamily looks the sheet up and gives it to
 * the item.
 */
#include "menus/GUIthemeStandard.h"

#include "base/ErrorManager.h"
#include "editor/GUIitem.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Texture.h"
#include "world/GameServices.h"

GUIthemeStandard::GUIthemeStandard() {
  itemHeight = 20;
  captionGap = 3;
  frameMargin = 1;
  borderLeftTop[0] = borderLeftTop[1] = 5;
  borderBottomRight[0] = borderBottomRight[1] = 5;
  pFont = GameServices::get().gameFont(u"fontSmall");
}

GUIthemeStandard::~GUIthemeStandard() = default;

void GUIthemeStandard::applyFamily(GUIitem* item, const char16_t* family) {
  auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, family));
  // A resource of that name that is not a texture is fatal too, as the cast then gives null.
  if (!sheet) QEL_FATAL(u"Could not find resource '%s'.", UString(family));
  item->setFrameSkins(sheet);
}

void GUIthemeStandard::setStyle(GUIitem* item, int32_t style) {
  if (style < 0 || style >= STYLE_COUNT) ErrorManager::error(u"Unhandled style");
  if (style == 0) return;
  if (style == STYLE_TAB || style == STYLE_TAB_SELECTED) {
    item->borderLeftTop[0] = 10;
    item->borderLeftTop[1] = 5;
    item->borderBottomRight[0] = 5;
    item->borderBottomRight[1] = 10;
  }
  applyFamily(item, kFamilies[style]);
  // This changes the theme and not the item, and later styles do not set it back.
  if (style == STYLE_THICKFRAME) frameMargin = 2;
}
