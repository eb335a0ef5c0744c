#pragma once
// Player 2's key page: the seven controls of the second player's column and
// the in-game chat key, which a binding of either player may take away.

#include "session/ContextKeyboardControls.h"

class ContextKeyboardControls2 : public ContextKeyboardControls {
 public:
  ContextKeyboardControls2();
  ~ContextKeyboardControls2() override;
};
