#pragma once
// The wave titled "Nasty Surprise": a highway of eggs. Four lanes cross the
// play field, the even ones to the right and the odd ones to the left, each
// with eight evenly spaced eggs that re-enter on one side as they leave on
// the other; eggs 0, 3 and 6 of every lane hide a beam saucer that, once its
// egg is broken, waits, warns, fires and curves to a new place, over and
// over. The highway hangs from an unseen target area that drifts down from
// above the top onto a small closed loop near the centre.

#include <cstdint>

#include "world/Wave.h"

class WaveHighwayFromZK4 : public Wave {
  QEL_DECLARE_CLASS(WaveHighwayFromZK4)

 public:
  static constexpr int32_t LANES = 4;
  static constexpr int32_t EGGS = 8;

  WaveHighwayFromZK4();
  void local_createWave() override;

  // Lane i's height in the target area's frame, 220 - (i / 3) x 200.
  static float laneY(int32_t i);
  // Whether egg j of a lane holds a saucer.
  static bool holdsSaucer(int32_t j) { return j % 3 == 0; }
};
