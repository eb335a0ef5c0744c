/*
 * Turns a touch into a click by claiming it on the way down and checking the claim on release. A
 * click either runs onClick at once or opens a box that reports back through a pointer to
 * confirmResult, so the button must outlive that box.
 */
#include "menus/MenuButton.h"

#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "input/Touch.h"
#include "language/Language.h"
#include "menus/ContextMessageBox.h"

MenuButton::MenuButton(const V3& position, const UString& caption, const UString& hint)
    : MenuItem(position, caption, hint) {
  setFrameSkin(u"gui-game-button", 25, 0, 0, 25);
  setWidth(256);
  captionLocation = CAPTION_INSIDE;
}

void MenuButton::tick(double time, double delta) {
  MenuItem::tick(time, delta);
  const QelInput& input = *qel->pQelInput;
  Touch* touch = input.getTouch(0);
  if (!bDisabled && !bHidden && touch) {
    if (bHovered && touch->wentDown() && !touch->getHandler()) touch->setHandler(this);
    // A touch dragged away and back still clicks; one released outside after a drag does not.
    if (touch->wentUp() && touch->getHandler() == this && !(touch->wasDragged() && !bHovered)) {
      if (confirmTitle.empty() && confirmText.empty()) {
        onClick();
      } else {
        const Language& language = *qel->pLanguage;
        auto* box = new ContextMessageBox();
        box->title = confirmTitle;
        box->text = confirmText;
        box->firstButtonText = language.getText(u"YES");
        box->secondButtonText = language.getText(u"NO");
        box->result = &confirmResult;
        box->build();
        if (ContextManager* manager = findContextManager()) manager->addContext(box);
        else delete box;
      }
    }
  }
  // Also while disabled: a YES given to an earlier confirmation still acts.
  if (confirmResult == 0) {
    onClick();
    // Reset so that one YES acts once; a NO leaves 1, which triggers nothing.
    confirmResult = -1;
  }
}
