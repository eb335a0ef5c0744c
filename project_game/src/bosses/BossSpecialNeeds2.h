#pragma once
// The special-needs boss, for now a stand-in: worth 75000 points with 100000 health, coming down
// from two half-heights above the centre.

#include "bosses/BossStandIn.h"

class BossSpecialNeeds2 : public BossStandIn {
  QEL_DECLARE_CLASS(BossSpecialNeeds2)

 public:
  BossSpecialNeeds2();

  // The sender: runs local_construct on every side.
  void construct();

 protected:
  explicit BossSpecialNeeds2(Kind newKind);
};
