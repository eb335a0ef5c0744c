#pragma once
// An overlay that takes the player's input over the running game: it keeps
// the input service's cursor and input mode as they were when it first
// opened, and puts the cursor back when it closes (not under touch input,
// where there is no pointer to put back).

#include <cstdint>

#include "base/V3.h"
#include "overlays/ContextOverlay.h"

class ModalOverlay : public ContextOverlay {
  QEL_DECLARE_CLASS(ModalOverlay)

 public:
  // The menu's activation; the first one keeps the cursor and the input mode.
  void onActivate(bool bFirstActivation) override;
  // The menu's deactivation; on closing, the kept cursor comes back unless
  // the kept mode was touch, and the pointer layer follows it.
  void onDeactivate(bool bClosing) override;

  // The input service's cursor at the first activation. (The menu's own
  // savedCursor is the cursor it returns to while covered.)
  V3 savedCursor;
  int32_t savedInputMode = 0;

 protected:
  // What a modal overlay draws, since the session root draws only the
  // overlay while one is shown: the game, then the menu, then the pointer layer.
  void renderOverGame();
};
