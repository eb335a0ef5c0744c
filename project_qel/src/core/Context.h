#pragma once
// A screen, as far as the frame uses it: the frame ticks the top screen and the
// console with doTick and draws them with doRender. Screens take the engine
// clock and the time step themselves; the frame passes zero for both. What a
// screen does in them comes with the screens' own implementation.

#include "core/QelBase.h"

class Context : public QelBase {
 public:
  virtual void doTick(double time, double step);
  virtual void doRender();
};
