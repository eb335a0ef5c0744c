#pragma once
// The special-needs boss of the brothers' fight, for now a stand-in: worth 125000 points with
// 125000 health. It is built by its base's construct call.

#include "bosses/BossSpecialNeeds2.h"

class BossSpecialNeeds3 : public BossSpecialNeeds2 {
  QEL_DECLARE_CLASS(BossSpecialNeeds3)

 public:
  BossSpecialNeeds3();
};
