#pragma once
// The special-forces boss, for now a stand-in: worth 50000 points with 80000 health; its
// construct leaves it where it is.

#include "bosses/BossStandIn.h"

class BossSpecialForces2 : public BossStandIn {
  QEL_DECLARE_CLASS(BossSpecialForces2)

 public:
  BossSpecialForces2();

  // The sender: runs local_construct on every side.
  void construct();

 protected:
  explicit BossSpecialForces2(Kind newKind);
};
