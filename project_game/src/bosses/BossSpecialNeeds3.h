#pragma once
// The special-needs fight of the two bosses' wave: more health and more
// points.

#include "bosses/BossSpecialNeeds2.h"

class BossSpecialNeeds3 : public BossSpecialNeeds2 {
  QEL_DECLARE_CLASS(BossSpecialNeeds3)

 public:
  static constexpr int32_t kHealth = 125000;
  static constexpr int32_t kPoints = 125000;

  BossSpecialNeeds3();
};
