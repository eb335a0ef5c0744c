#pragma once
// The screen manager's full-screen fade: a level and a target level (0 clear,
// 1 full shade); each tick the level moves towards the target at 3.0 per
// second. The shade it draws comes with the menu drawing; at level 0 it draws
// nothing.

#include "gfx/Renderable.h"

class ScreenFade : public Renderable {
 public:
  static constexpr float RATE = 3.0f;

  void tick(double time, double delta) override;
  void render() override;

  float level = 0.0f;
  float targetLevel = 0.0f;
};
