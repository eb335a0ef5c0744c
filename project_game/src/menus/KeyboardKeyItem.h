#pragma once
// A key of the on-screen keyboard: a button whose click writes its character
// into the screen's variable, for the screen to read in the same tick.

#include "menus/MenuButton.h"

class KeyboardKeyItem : public MenuButton {
 public:
  // The target is the screen's, not owned.
  KeyboardKeyItem(const V3& position, char16_t* target, char16_t keyCode, const UString& caption, const UString& hint);

  // Sets bActivated, plays "mouseClick" and writes the key's character.
  void onClick() override;

  char16_t keyCode = 0;
  char16_t* pTarget = nullptr;
};
