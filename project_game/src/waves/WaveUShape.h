#pragma once
// The wave titled "Overarching Morblets": three stages, one after the other.
// In each, two bands of 12 x 2 rise from below on either side, arch over the
// upper play field and dive out below on the other side in 24 s, a band
// that gets there removed with whatever is left on it. Morblets sit on a
// quarter, a third, then half of the knots, morblings on the rest. A
// safe-zone strip marks the bottom centre at set-up.

#include <cstdint>

#include "world/Wave.h"

class WaveUShape : public Wave {
  QEL_DECLARE_CLASS(WaveUShape)

 public:
  static constexpr int32_t STAGES = 3;
  static constexpr int32_t KNOTS_X = 12;
  static constexpr int32_t KNOTS_Y = 2;
  // The seconds a band takes along its arch.
  static constexpr double ARCH_SECONDS = 24.0;

  WaveUShape();
  // The announcement and the strip.
  void local_setup() override;
  void local_createWave() override;

  // Whether knot (i, j) of stage k holds a Morblet.
  static bool holdsMorblet(int32_t k, int32_t i, int32_t j) { return (i + j) % (4 - k) == 0; }
};
