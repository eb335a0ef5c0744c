#pragma once
// A camera move for a blend camera's queue: the point to reach (the eye; the
// target's x and y equal it), the easing curve, the duration and a start
// delay. Its tick only counts progress; it never computes a view of its own.
// It reports the camera's class.

#include <cstdint>

#include "gfx/Camera.h"

class PlanetCamera : public Camera {
 public:
  // The eye becomes (x, y, z) and the target's x and y become x and y; the
  // target's depth stays as the camera set it.
  PlanetCamera(float x, float y, float z);

  // While progress is below 1: elapsed += delta, progress = elapsed / duration
  // limited to [0, 1]. A duration of 0 or less finishes the move at once.
  void tick(double time, double delta) override;

  // A curve number of ease().
  int32_t easing = 6;
  double duration = 1.0;
  double elapsed = 0.0;
  float progress = 0.0f;
  // Seconds that the blend camera counts down before the move starts.
  double delay = 0.0;
};
