#pragma once
// The main menu, the bottom of the screen stack: the title logo, the greeting
// of the current player (which opens the profile screens), the buttons to the
// game, the hall of fame, the options and the credits, and Quit. It asks
// before Escape closes it, and saves the player data whenever it comes on top.

#include "menus/ContextMenu.h"

class MenuButton;

class ContextMainMenu : public ContextMenu {
 public:
  ContextMainMenu();
  ~ContextMainMenu() override;

  // Saves the profile store and the configuration record.
  void onActivate(bool bFirstActivation) override;
  void onDeactivate(bool bClosing) override;
  // Opens what the clicked button leads to.
  void tickContents(double time, double delta) override;
  // The start button; nothing here.
  virtual void onStartGame();

  MenuButton* startButton = nullptr;
  MenuButton* highScoresButton = nullptr;
  MenuButton* optionsButton = nullptr;
  MenuButton* creditsButton = nullptr;
};
