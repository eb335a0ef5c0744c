/*
 * Runs the usual item click first, then stores its key code through pTarget; a null target skips
 * the store.
 */
#include "menus/KeyboardKeyItem.h"

KeyboardKeyItem::KeyboardKeyItem(const V3& position, char16_t* target, char16_t keyCode_, const UString& caption,
                                 const UString& hint)
    : MenuButton(position, caption, hint), keyCode(keyCode_), pTarget(target) {}

void KeyboardKeyItem::onClick() {
  MenuItem::onClick();
  if (pTarget) *pTarget = keyCode;
}
