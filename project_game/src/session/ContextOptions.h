#pragma once
// The options hub, opened from the main menu: one button per group of
// settings, each pushing its page over the hub, the network wizard, and in multi-language mode a
// language button that has the next start ask for the language and restarts
// the program at once; HELP at the bottom right opens the help screen.

#include "menus/ContextMenuPage.h"

class MenuButton;

class ContextOptions : public ContextMenuPage {
 public:
  ContextOptions();
  ~ContextOptions() override;

  // The menu's tick, then the page or the restart of the button that was clicked.
  void tickContents(double time, double delta) override;

  MenuButton* gameplayButton = nullptr;
  MenuButton* controlsButton = nullptr;
  MenuButton* graphicsButton = nullptr;
  MenuButton* soundButton = nullptr;
  // Opens the network wizard at its speed test.
  MenuButton* networkWizardButton = nullptr;
  // Pushes the help screen.
  MenuButton* helpButton = nullptr;
  // Only in multi-language mode.
  MenuButton* languageButton = nullptr;
};
