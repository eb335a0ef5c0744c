#pragma once
// The graphics options: the detail level, bound to the configuration record,
// and the button to the advanced display settings.

#include "menus/ContextMenuPage.h"

class MenuButton;

class ContextGraphicsOptions : public ContextMenuPage {
 public:
  ContextGraphicsOptions();
  ~ContextGraphicsOptions() override;

  // The menu's tick, then the advanced page when asked.
  void tickContents(double time, double delta) override;

  MenuButton* advancedButton = nullptr;
};
