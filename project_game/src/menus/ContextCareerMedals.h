#pragma once
// The medals the current player profile has earned, opened from the career
// hub: three cabinets side by side, one per difficulty, each with the same
// thirteen medals, seen through a gliding camera. The page opens on the
// overview of all three; a difficulty button flies to its cabinet, where the
// medals react to the pointer; BACK flies back, and BACK at the overview
// closes the page. State 1 is the overview, state 2 the close-up.

#include "menus/ContextMenuPage.h"

class ContextBlender;
class MenuButton;

class ContextCareerMedals : public ContextMenuPage {
 public:
  static constexpr int32_t STATE_OVERVIEW = 1;
  static constexpr int32_t STATE_CABINET = 2;

  // The stage with its 39 medals, the title, BACK and the difficulty buttons.
  ContextCareerMedals();

  // The difficulty buttons show only at the overview; the menu's tick; then
  // the buttons' activations move the camera and the state.
  void tickContents(double time, double delta) override;

  // A child screen holding the medals, whose camera moves between the overview and the cabinets.
  ContextBlender* stage = nullptr;
  MenuButton* difficultyButtons[3] = {};
  MenuButton* backButton = nullptr;

 private:
  // Queues a camera move of the stage to (x, 0, z).
  void moveStageCamera(float x, float z);
};
