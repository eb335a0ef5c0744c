#pragma once
// The in-game background screen, behind the play field: so far a plain screen
// that keeps its starfield style and its scenery style (0 none, 1 space,
// 2 underwater, 3 black, 4 storm, 5 earth).

#include <cstdint>

#include "engine/Context.h"

class ContextBackground : public Context {
  QEL_DECLARE_CLASS(ContextBackground)

 public:
  int32_t starfieldStyle = 0;
  int32_t sceneryStyle = 0;
};
