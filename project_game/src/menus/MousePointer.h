#pragma once
// The menu mouse pointer: each tick it moves to the current screen's cursor.
// Its picture (the "mousePointer" family) comes with the picture classes.

#include "gfx/Renderable.h"

class MousePointer : public Renderable {
 public:
  void tick(double time, double delta) override;
};
