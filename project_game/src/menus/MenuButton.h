#pragma once
// A push button: a press and release over it is a click, optionally only
// after the player answered YES to a confirmation box. The first touch that
// goes down over it is claimed; its release clicks unless it was dragged off
// the button. Keyboard and gamepad activation arrive as a tap at the cursor.

#include <cstdint>

#include "base/UString.h"
#include "menus/MenuItem.h"

class MenuButton : public MenuItem {
 public:
  // The frame set "gui-game-button" at width 256, caption inside.
  MenuButton(const V3& position, const UString& caption, const UString& hint);

  void tick(double time, double delta) override;

  // With either set, a click first asks YES / NO.
  UString confirmTitle;
  UString confirmText;
  // The confirmation's answer: -1 none, 0 YES (consumed by the next tick), 1 NO.
  int32_t confirmResult = -1;
};
