#pragma once
// The special-forces boss of the brothers' fight, for now a stand-in: worth 125000 points with
// 125000 health. It is built by its base's construct call.

#include "bosses/BossSpecialForces2.h"

class BossSpecialForces3 : public BossSpecialForces2 {
  QEL_DECLARE_CLASS(BossSpecialForces3)

 public:
  BossSpecialForces3();
};
