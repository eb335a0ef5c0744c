#pragma once
// The special-forces fight of the two bosses' wave: more health, more points
// and knives at twice the speed.

#include "bosses/BossSpecialForces2.h"

class BossSpecialForces3 : public BossSpecialForces2 {
  QEL_DECLARE_CLASS(BossSpecialForces3)

 public:
  static constexpr int32_t kHealth = 125000;
  static constexpr int32_t kPoints = 125000;
  static constexpr float kKnifeSpeed = 300.0f;

  BossSpecialForces3();
};
