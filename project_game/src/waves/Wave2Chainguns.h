#pragma once
// The wave titled "Heavy Metal": an unseen anchor drops in 1 s from above the
// top edge to half the half-height; two chaingun turrets sit left and right
// of it, each at the centre of three rings of barriers that fly in one by one
// from beyond a side edge, settle on their ring and turn with it, the middle
// ring the other way. Only the turrets count; the barriers go with them.

#include "world/Wave.h"

class Wave2Chainguns : public Wave {
  QEL_DECLARE_CLASS(Wave2Chainguns)

 public:
  static constexpr int32_t TURRETS = 2;
  static constexpr int32_t RINGS = 3;

  Wave2Chainguns();
  void local_createWave() override;
};
