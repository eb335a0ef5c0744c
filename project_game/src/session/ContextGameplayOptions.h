#pragma once
// The gameplay options: three check boxes bound to flags of the
// configuration record (in-game help, satellite auto-fire, mission progress
// during cutscenes), written as they are clicked.

#include "menus/ContextMenuPage.h"

class ContextGameplayOptions : public ContextMenuPage {
 public:
  ContextGameplayOptions();
  ~ContextGameplayOptions() override;
};
