/*
 * Flips a caller-owned bool on a fresh touch and draws the mark from that same bool, so outside
 * changes show too. A null flag still clicks but never shows a mark.
 */
#include "menus/CheckBox.h"

#include "engine/Qel.h"
#include "input/QelInput.h"

CheckBox::CheckBox(const V3& position, bool* flag, const UString& caption, const UString& hint)
    : MenuItem(position, caption, hint), pFlag(flag) {
  setWidth(50);
}

CheckBox::~CheckBox() = default;

void CheckBox::tick(double time, double delta) {
  MenuItem::tick(time, delta);
  if (bHovered && !bDisabled && qel->pQelInput->anyTouchWentDown()) {
    if (pFlag) *pFlag = !*pFlag;
    onClick();
  }
}

void CheckBox::render() {
  MenuItem::render();
  if (!bHidden && pFlag && *pFlag) drawCheckMark();
}
