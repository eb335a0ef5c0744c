#pragma once
// The game's main menu: its start button opens the career hub.

#include "session/ContextMainMenu.h"

class ContextGameMainMenu : public ContextMainMenu {
 public:
  void onStartGame() override;
};
