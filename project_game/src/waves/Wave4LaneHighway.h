#pragma once
// The wave titled "High-Speed Chase": a four-lane highway across the upper
// play field, every vehicle driving from beyond the left edge to beyond the
// right one and removed there: eggs holding zappers at 50 a second on the
// top lane, egg layers at 100, Morblets at 200 and morblings at 400 on the
// bottom lane, the faster lanes sending more. The whole highway sways with an
// unseen area that runs a small figure eight around the centre.

#include <cstdint>

#include "world/Wave.h"

class Wave4LaneHighway : public Wave {
  QEL_DECLARE_CLASS(Wave4LaneHighway)

 public:
  static constexpr int32_t LANES = 4;

  Wave4LaneHighway();
  void local_createWave() override;

  // Lane i's height for the half-height h, cut toward zero to a whole number.
  static int32_t laneHeight(float h, int32_t i);
};
