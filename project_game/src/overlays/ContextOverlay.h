#pragma once
// A screen that a game session lays over the play; the session root keeps
// the one that is shown. It adds one rule to the menu screen: it can be
// dismissed by its own close request or by Escape, but never within its
// first minimumShowTime seconds, and the dismissal goes through the session
// root so that every side hides the same overlay.

#include "menus/ContextMenu.h"

class ContextOverlay : public ContextMenu {
  QEL_DECLARE_CLASS(ContextOverlay)

 public:
  // The DirectInput code of the key that dismisses an overlay.
  static constexpr int KEY_ESCAPE = 1;

  // The menu's tick; Escape going down (while no chat entry is open) is
  // remembered; on a frame with a network step a pending close request or
  // Escape asks the root to hide this overlay once it has been shown long
  // enough, and is dropped before that.
  void tickContents(double time, double step) override;

  double minimumShowTime = 0.1;
  bool bEscapePressed = false;
};
