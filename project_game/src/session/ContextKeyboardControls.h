#pragma once
// Player 1's key page: a key binding for each of the seven controls and the
// mouse button of fire, satellite fire and missile.

#include <cstdint>

#include "menus/ContextMenuPage.h"

class ContextKeyboardControls : public ContextMenuPage {
 public:
  ContextKeyboardControls();
  ~ContextKeyboardControls() override;

 protected:
  // The page's title and the bindings of that player's column (0 or 1).
  ContextKeyboardControls(const char16_t* titleKey, int player);
  // The height of row n (0 the first, "Move up"): the rows step down by the
  // item spacing from 10 units below 3 s, so that the first keeps clear of
  // the title's descenders.
  float rowY(int n) const;
};
