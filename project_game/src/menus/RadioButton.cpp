/*
 * The buttons of a group need no links to one another: each compares the shared variable with its
 * own value at every render, so a click on one moves the mark.
 */
#include "menus/RadioButton.h"

#include "menus/ContextMenu.h"

RadioButton::RadioButton(const V3& position, int32_t* variable, int32_t value_, const UString& caption,
                         const UString& hint)
    : MenuButton(position, caption, hint), pVariable(variable), value(value_) {
  setWidth(50);
  captionLocation = ContextMenu::readingOrder.skinAlignEnd;
}

RadioButton::~RadioButton() = default;

void RadioButton::render() {
  MenuItem::render();
  if (pVariable && *pVariable == value) drawCheckMark();
}

void RadioButton::onClick() {
  MenuItem::onClick();
  if (pVariable) *pVariable = value;
}
