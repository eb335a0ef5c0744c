#pragma once
// The wave titled "Look in All Directions": 30 enemies, morblings and egg
// laying saucers by turns, let loose one at a time, each flying straight
// across the play field on a drawn line from just outside one edge to just
// outside the opposite one, never within 45 degrees of straight up, and
// removed when it arrives. Two danger rings mark the lower corners.

#include "world/Wave.h"

class Wave360Crossing : public Wave {
  QEL_DECLARE_CLASS(Wave360Crossing)

 public:
  static constexpr int32_t ENEMIES = 30;

  Wave360Crossing();
  void local_setup() override;
  void local_createWave() override;
};
