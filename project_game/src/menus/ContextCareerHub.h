#pragma once
// The career hub, opened by the main menu's start button: the door to the
// current player's pages (fly a mission, customise the ship, unlockables,
// medals, statistics). The pages open above it and return to it.

#include "menus/ContextMenuPage.h"

class MenuButton;

class ContextCareerHub : public ContextMenuPage {
 public:
  ContextCareerHub();
  ~ContextCareerHub() override;

  // Keeps the current profile's difficulty within what it has unlocked, then
  // opens the page whose button was clicked.
  void tickContents(double time, double delta) override;

  MenuButton* flyMissionButton = nullptr;
  MenuButton* customizeButton = nullptr;
  MenuButton* unlockablesButton = nullptr;
  MenuButton* medalsButton = nullptr;
  MenuButton* statisticsButton = nullptr;
};
