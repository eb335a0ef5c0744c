#pragma once
// The wave titled "Satellite Stock": a ring of 12 x 3 knots rippling and
// turning on an unseen area that wanders about the centre. Eleven columns of
// it take an enemy on each knot, safeboxes on four of the middle row and
// morblings elsewhere, each gliding in from the far side of the play field
// over 4 s; the outer row's morblings are fenced into a closed loop. A
// safe-zone strip marks the centre at set-up.

#include <cstdint>

#include "world/Wave.h"

class WaveSafeboxFinal : public Wave {
  QEL_DECLARE_CLASS(WaveSafeboxFinal)

 public:
  static constexpr int32_t KNOTS_X = 12;
  static constexpr int32_t KNOTS_Y = 3;
  // The columns that take enemies; the last stays empty.
  static constexpr int32_t COLUMNS = 11;

  WaveSafeboxFinal();
  // The announcement and the strip.
  void local_setup() override;
  void local_createWave() override;

  // Whether knot (i, j) holds a safebox.
  static bool holdsSafebox(int32_t i, int32_t j) { return j == 1 && i % 3 == 0; }
};
