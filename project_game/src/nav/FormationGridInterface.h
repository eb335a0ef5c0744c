#pragma once
// What a glued enemy's command needs of the formation grid it rides: its
// knots' places and whether the grid is gone. FormationGrid gives it; test
// fixtures give it too.

#include <cstdint>

#include "base/V3.h"

class FormationGridInterface {
 public:
  virtual ~FormationGridInterface() = default;
  // Knot (x, y), indices clamped to the grid: its position and, where
  // heading is not null, its heading; in the grid's own frame when bLocal.
  virtual void getKnotPosition(V3* position, int32_t x, int32_t y, float* heading, bool bLocal) = 0;
  // True once the grid is dead (marked for removal).
  virtual bool isGridDead() const = 0;
};
