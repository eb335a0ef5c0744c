#pragma once
// The keyboard settings: the sensitivity of the ship's keyboard controls and
// two rows that only show the fixed keys of the in-game menu and the
// emergency stop.

#include "menus/ContextMenuPage.h"

class ContextKeyboardOptions : public ContextMenuPage {
 public:
  ContextKeyboardOptions();
  ~ContextKeyboardOptions() override;
};
