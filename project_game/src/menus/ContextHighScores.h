#pragma once
// The hall of fame, opened from the main menu and shown after a solo game
// ends with the game over. Its table is not drawn yet: until then it is a
// page with its title and BACK.

#include "menus/ContextMenuPage.h"

class ContextHighScores : public ContextMenuPage {
 public:
  ContextHighScores();
  ~ContextHighScores() override;
};
