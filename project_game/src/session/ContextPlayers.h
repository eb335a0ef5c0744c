#pragma once
// The list of player profiles over the main menu: a click on a row makes that
// profile current; Add opens the name entry for a new one (at most 8), Delete
// removes the current one after a confirmation (never the last one).

#include "menus/ContextMenu.h"

class MenuButton;

class ContextPlayers : public ContextMenu {
 public:
  static constexpr int kMaxProfiles = 8;
  // The rows: the first one's top edge, the height of each, and their x range.
  static constexpr float kFirstRowTop = 150.0f;
  static constexpr float kRowHeight = 30.0f;
  static constexpr float kRowHalfWidth = 150.0f;

  // Plays "bling"; deleted when it closes.
  ContextPlayers();
  ~ContextPlayers() override;

  void tickContents(double time, double delta) override;
  // The screen beneath, the widgets, then the profile names.
  void renderContents() override;

  MenuButton* addButton = nullptr;
  MenuButton* deleteButton = nullptr;
};
