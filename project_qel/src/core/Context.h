#pragma once
// A screen, as far as the frame uses it: the frame ticks the top screen and the
// console with doTick and draws them with doRender. Screens take the engine
// clock and the time step themselves; the frame passes zero for both. What a
// screen does in them comes with the screens' own implementation.

#include "core/QelBase.h"
#include "core/V3.h"

class Camera;

class Context : public QelBase {
 public:
  virtual void doTick(double time, double step);
  virtual void doRender();

  // The cursor in the screen's coordinates, which hit tests of its objects use.
  V3 mousePosition;
  // The screen's camera (none until the screen is given one; not owned here).
  Camera* camera = nullptr;
};
