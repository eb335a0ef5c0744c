#pragma once
// The high scores' "More options" page: its one action clears the table
// after the player answered "Are you sure?" with Yes.

#include "menus/ContextMenuPage.h"

class MenuButton;

class ContextHighScoreOptions : public ContextMenuPage {
 public:
  ContextHighScoreOptions();
  ~ContextHighScoreOptions() override;

  // The menu's tick; a confirmed reset clears the table and the pulsing row.
  void tickContents(double time, double delta) override;

  MenuButton* resetButton = nullptr;
};
