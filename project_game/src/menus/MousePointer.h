#pragma once
// The menu mouse pointer: each tick it moves to the current screen's cursor.
// It shows the first picture of the "mousePointer" family, which the first
// start-up phase loads before the screen manager (and with it the pointer) is
// made.

#include "gfx/Renderable.h"

class MousePointer : public Renderable {
 public:
  // Takes the skin "mousePointer:0" when it is registered; without it the
  // pointer draws nothing.
  MousePointer();
  void tick(double time, double delta) override;
};
