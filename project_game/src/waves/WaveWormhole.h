#pragma once
// The wave titled "Wormhole": a ring of 32 x 4 knots rippling and turning on
// an unseen area that wanders about the centre. Each of 31 columns takes a
// morbling on its second ring, and every second column an optional barrier
// on the outer ring and Morblets on the two inner ones, each enemy in a
// generator of its own and gliding in from the far side of the play field
// over 4 s. A safe-zone strip marks the centre at set-up.

#include <cstdint>

#include "world/Wave.h"

class WaveWormhole : public Wave {
  QEL_DECLARE_CLASS(WaveWormhole)

 public:
  static constexpr int32_t KNOTS_X = 32;
  static constexpr int32_t KNOTS_Y = 4;
  // The columns that take enemies; the last falls on the first and stays empty.
  static constexpr int32_t COLUMNS = 31;

  WaveWormhole();
  // The announcement and the strip.
  void local_setup() override;
  void local_createWave() override;

  // Whether knot (c, r) takes an enemy: odd columns only on ring 1.
  static bool holdsEnemy(int32_t c, int32_t r) { return r == 1 || c % 2 == 0; }
};
