#pragma once
// The hall of fame: the ten entries of the configuration record's table, one
// row each with name, wave and score, the row that the last finished game
// entered pulsing in colour. Opened from the main menu and pushed when a solo
// game ends with the game over. Its "More options..." button opens the page
// that resets the table.

#include "base/UString.h"
#include "menus/ContextMenuPage.h"

class MenuButton;

class ContextHighScores : public ContextMenuPage {
 public:
  ContextHighScores();
  ~ContextHighScores() override;

  // The menu's tick, the pulse colour from the screen's time, then the options page when asked.
  void tickContents(double time, double delta) override;
  // The menu's widgets, then the table.
  void renderContents() override;

  // The colour of the pulsing row at the screen's time t.
  static UColor pulseColour(double t);

  UColor highlightColour = 0xFFFFFFFFu;
  MenuButton* optionsButton = nullptr;
};
