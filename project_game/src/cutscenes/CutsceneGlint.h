#pragma once
// One sparkle of the galaxy: "glint:0" that swells and shrinks back to
// nothing over 1 / rate seconds while it turns, then marks itself dead.
// Drawn without the view test, at its own opacity.

#include "base/V3.h"
#include "gfx/Renderable.h"

class CutsceneGlint : public Renderable {
 public:
  explicit CutsceneGlint(V3 position);
  void tick(double time, double step) override;

  float progress = 0.0f;
  float rate = 0.0f;
};
