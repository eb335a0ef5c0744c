#pragma once
// The controls hub: the touch-screen page, the keyboard page and the key
// pages of player 1 and of player 2 (with the chat key).

#include "menus/ContextMenuPage.h"

class MenuButton;

class ContextControls : public ContextMenuPage {
 public:
  ContextControls();
  ~ContextControls() override;

  // The menu's tick, then the page of the button that was clicked.
  void tickContents(double time, double delta) override;

  MenuButton* touchButton = nullptr;
  MenuButton* keyboardButton = nullptr;
  MenuButton* playerKeysButton = nullptr;
  MenuButton* playerKeys2Button = nullptr;
};
