#pragma once
// The credits, opened from the main menu: the credits list rising over the
// starfield, with the version in the bottom-right corner. It closes by itself
// once the last line has scrolled away, or at once on a skip.

#include "menus/ContextMenu.h"

class ContextScrollingText;

class ContextCredits : public ContextMenu {
 public:
  ContextCredits();
  ~ContextCredits() override;

  // The menu's tick (which ticks the scroller); closes once its list is empty.
  void tickContents(double time, double delta) override;

  // The credits list, a child of the page.
  ContextScrollingText* scroller = nullptr;
};
