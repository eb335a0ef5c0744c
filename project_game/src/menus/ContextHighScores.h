#pragma once
// The high-score screen shown after a solo game ends with the game over. Its
// table is not drawn yet: the screen only stands on top of the stack until the
// player closes it with Escape.

#include "menus/ContextMenu.h"

class ContextHighScores : public ContextMenu {
 public:
  // Deleted when popped.
  ContextHighScores();
  ~ContextHighScores() override;
};
