#pragma once
// The game's main menu: its start button opens the career hub. With the debug
// features unlocked, F12 plays back the crash recording and F4 starts a LAN
// game; no player's screen offers those game types.

#include "session/ContextMainMenu.h"

class ContextGameMainMenu : public ContextMainMenu {
 public:
  void onStartGame() override;
  // The main menu's buttons, then the debug keys.
  void tickContents(double time, double delta) override;
};
