#pragma once
// A screen that a game session lays over the play; the session root keeps
// the one that is shown.

#include "engine/Context.h"

class ContextOverlay : public Context {
  QEL_DECLARE_CLASS(ContextOverlay)
};
