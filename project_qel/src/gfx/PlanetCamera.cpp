#include "gfx/PlanetCamera.h"

#include <algorithm>

PlanetCamera::PlanetCamera(float x, float y, float z) {
  eye = V3(x, y, z);
  target.x = x;
  target.y = y;
}

void PlanetCamera::tick(double, double delta) {
  if (progress >= 1.0f) return;
  elapsed += delta;
  // A zero duration is a jump; dividing by it would make the progress NaN
  // (never finished) when no time has passed yet.
  if (duration <= 0.0) {
    progress = 1.0f;
    return;
  }
  progress = std::clamp(float(elapsed / duration), 0.0f, 1.0f);
}
