#pragma once
// The wave titled "Four-Lane Merge": traffic on four horizontal lanes from
// just below the centre line up to 0.65 H, running alternately left to right
// and right to left. Every second a column of four creatures, one a lane,
// crosses the play field in 8 s, fast near the edges and slower in the
// middle, and is removed at the far side. Three passes of twelve columns
// come one after the other, each when the last is gone, each with the
// lanes' directions reversed. A clean sweep pays the bonus.

#include <cstdint>

#include "world/Wave.h"

class Wave4LaneCrossing : public Wave {
  QEL_DECLARE_CLASS(Wave4LaneCrossing)

 public:
  static constexpr int32_t PASSES = 3;
  static constexpr int32_t COLUMNS = 12;
  static constexpr int32_t LANES = 4;

  Wave4LaneCrossing();
  // The build, alike on every peer; it draws only in the Morblets' construct.
  void local_createWave() override;

  // Lane l's height for the half-height H: from -0.1 H to 0.65 H in three
  // steps, cut toward zero to whole units.
  static float laneHeight(float h, int32_t lane);
};
