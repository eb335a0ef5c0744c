#pragma once
// The in-game HUD screen, drawn over the play field: so far a plain screen.

#include "engine/Context.h"

class ContextHud : public Context {
  QEL_DECLARE_CLASS(ContextHud)

 public:
};
