/*
 * Shows one flag and polls the pointer for it every tick. Picture and highlight are neighbouring
 * skins of one sheet; the hover test sets the highlight's alpha, and a press that begins during
 * hover stores the language and flags a screen to close. Nothing is removed here: the choice only
 * sets fields for others to read.
 */
#include "menus/LanguageFlag.h"

#include "base/ErrorManager.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Texture.h"
#include "input/QelInput.h"

LanguageFlag::LanguageFlag(int languageIndex, int flagIndex) : languageIndex(languageIndex) {
  auto* tex = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"languageFlags"));
  QEL_ASSERT(tex);
  const int skinIndex = flagIndex;
  QEL_ASSERT(skinIndex >= 0);
  // Testing the higher of the two indices covers both: flag 3 uses skins 6 and 7, so the sheet
  // needs at least 8.
  QEL_ASSERT(2 * size_t(skinIndex) + 1 < tex->skins.size());
  // Hit-tested under the pointer.
  bHasInvXform = true;
  setSkin(tex->skins[2 * size_t(skinIndex)]);
  glow = new Renderable();
  glow->setSkin(tex->skins[2 * size_t(skinIndex) + 1]);
  glow->color = 0x80FFFFFFu;
  addChild(glow);
}

LanguageFlag::~LanguageFlag() = default;

void LanguageFlag::placeAt(const V3& point) {
  setPosition(point.x, point.y, point.z);
  // The glow is drawn by the screen's camera at the same place.
  glow->setPosition(point.x, point.y, point.z);
}

void LanguageFlag::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const Context* screen = qel->pCurrentContext;
  bHovered = screen && hitTest(screen->getMousePosition());
  // Only the alpha byte changes, so a tint given to the glow survives.
  glow->color = (glow->color & 0x00FFFFFFu) | (bHovered ? 0xFF000000u : 0x80000000u);
  if (!bHovered || !qel->pQelInput || !qel->pQelInput->anyTouchWentDown()) return;
  qel->defaultLanguage = languageIndex;
  auto* own = dynamic_cast<Context*>(getParent());
  auto* manager = own ? dynamic_cast<ContextManager*>(own->getParent()) : nullptr;
  // Without a manager above the screen, or with none on top, the flag's own screen takes the
  // request.
  Context* top = manager && manager->getTop() ? manager->getTop() : own;
  if (top) top->bCloseRequested = true;
}

void LanguageFlag::getFocusPoint(V3& point, int index) {
  auto* screen = dynamic_cast<Context*>(getParent());
  if (!bFocusable || !screen || index != 0) {
    point = V3(-1.0f, -1.0f, -1.0f);
    return;
  }
  point = screen->worldToCursor(position);
}
