#pragma once
// The game's main menu. Its pages and buttons come with the menu screens; it
// asks before it closes, stands over the start-up backdrop, and saves the
// player data whenever it comes on top.

#include "menus/ContextMenu.h"

class ContextGameMainMenu : public ContextMenu {
 public:
  ContextGameMainMenu();
  void onActivate(bool bFirstActivation) override;
};
