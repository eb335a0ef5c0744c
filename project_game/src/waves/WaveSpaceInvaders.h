#pragma once
// The wave titled "Tribute": a block of 6 x 3 zappers glued to a formation
// grid that marches along a closed zig-zag (right, down, left, down, right,
// down, left, then back up), four optional barriers fanning out into a row
// of shields in the lower half, and a beam saucer that waits 3 s beyond the
// left edge near the top and crosses to beyond the right, again and again.

#include <cstdint>

#include "world/Wave.h"

class WaveSpaceInvaders : public Wave {
  QEL_DECLARE_CLASS(WaveSpaceInvaders)

 public:
  static constexpr int32_t KNOTS_X = 6;
  static constexpr int32_t KNOTS_Y = 3;
  static constexpr int32_t BARRIERS = 4;

  WaveSpaceInvaders();
  void local_createWave() override;

  // The saucer's line, H x 1.15 x 0.65.
  static float saucerHeight(float h);
};
