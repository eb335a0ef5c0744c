/*
 * Gives menu pages a common frame and helpers. The constructor hangs the title over the shared
 * backdrop, and the add functions create buttons that are already listed for keyboard navigation.
 * A page can keep the returned pointers, poll them with takeActivation while it ticks and answer a
 * click by handing a new screen to pushScreen.
 */
#include "menus/ContextMenuPage.h"

#include "base/ErrorManager.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "language/Language.h"
#include "menus/CloseButton.h"
#include "menus/MenuItem.h"
#include "world/GameServices.h"

ContextMenuPage::ContextMenuPage(const char16_t* titleKey) {
  bDeleteWhenDone = true;
  background = GameServices::get().menuBackground();
  titleLabel = new TextLabel(V3(0.0f, float(layoutHalfHeight), 0.0f), text(titleKey), MenuItem::gameFont(u"fontLarge"),
                             0xFFFFFFFFu);
  titleLabel->textFlags |= FontQuad::FLAG_MIDDLE_OF_CELL;
  addChild(titleLabel);
}

CloseButton* ContextMenuPage::addBackButton() {
  // The position is the button's centre, so half of the 160 width is added to the left layout
  // edge: with layoutHalfWidth 400 the centre is at -320 and the button spans -400 to -240.
  auto* button = new CloseButton(V3(80.0f - float(layoutHalfWidth), -float(layoutHalfHeight), 0.0f), text(u"BACK"),
                                 UString());
  button->setWidth(160);
  addItem(button);
  return button;
}

MenuButton* ContextMenuPage::addNextButton(const char16_t* key) {
  auto* button = new MenuButton(V3(float(layoutHalfWidth) - 80.0f, -float(layoutHalfHeight), 0.0f), text(key),
                                UString());
  button->setWidth(160);
  addItem(button);
  return button;
}

MenuButton* ContextMenuPage::addRowButton(const char16_t* key, float y) {
  auto* button = new MenuButton(V3(0.0f, y, 0.0f), text(key), UString());
  addItem(button);
  return button;
}

UString ContextMenuPage::text(const char16_t* key) { return qel->pLanguage->getText(key); }

int32_t ContextMenuPage::textKeyIndex(const char16_t* key) {
  const auto found = qel->pLanguage->keyMap.find(key);
  if (found == qel->pLanguage->keyMap.end()) QEL_FATAL(u"Unknown language key '%s'.", key);
  return found->second;
}

ContextManager* ContextMenuPage::findContextManager() { return dynamic_cast<ContextManager*>(getParent()); }

void ContextMenuPage::pushScreen(Context* screen) {
  // Ownership passes with the call: without a manager the screen is already deleted on return, so
  // the caller must not use the pointer afterwards.
  if (ContextManager* manager = findContextManager()) manager->addContext(screen);
  else delete screen;
}

bool ContextMenuPage::takeActivation(MenuItem* item) {
  const bool bActivated = item->bActivated;
  item->bActivated = false;
  return bActivated;
}
