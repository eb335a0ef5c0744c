#pragma once
// The touch-screen settings: control method, firing mode and dragging
// sensitivity, with a description under each of the first two that follows
// the chosen value.

#include "menus/ContextMenuPage.h"
#include "object/QelBase.h"

class TextChoiceSelector;

class ContextTouchControls : public ContextMenuPage {
 public:
  ContextTouchControls();
  ~ContextTouchControls() override;

  // The menu's tick; a change of method or mode rebuilds the descriptions.
  void tickContents(double time, double delta) override;
  // The two description texts of the current method and mode, anew.
  void refreshDescriptions();

  TextChoiceSelector* controlMethodChoice = nullptr;
  TextChoiceSelector* firingMethodChoice = nullptr;
  // Holds the description texts; drawn beneath the selectors.
  QelBase* descriptionGroup = nullptr;
};
