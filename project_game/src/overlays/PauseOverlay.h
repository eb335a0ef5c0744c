#pragma once
// The in-game pause menu, opened by the session root on Escape or Pause.

#include "overlays/ContextOverlay.h"

class PauseOverlay : public ContextOverlay {
  QEL_DECLARE_CLASS(PauseOverlay)
};
