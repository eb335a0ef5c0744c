#pragma once
// The wave titled "Marching On": thirteen columns queue on a straight line
// through the middle of the field, at most five of them out, the front one
// just right of the centre; when one is wiped out the others move up a place
// and the next marches in from beyond the left edge. A danger strip marks
// the left part of the field.

#include <cstdint>

#include "world/Wave.h"

class WaveMarchingColumns : public Wave {
  QEL_DECLARE_CLASS(WaveMarchingColumns)

 public:
  WaveMarchingColumns();
  // The announcement, the starfield heading left and the danger strip.
  void local_setup() override;
  void local_createWave() override;

  // The warning strip's centre x in the logical screen, at the zoom.
  static float stripX(float zoom);

  static constexpr int32_t COLUMNS = 13;
  static constexpr int32_t ACTIVE_COLUMNS = 5;
};
