#pragma once
// The special-forces boss's walking body: green death colours, a footstep on
// each half of the walk and orientation by heading. Its fights are
// BossSpecialForces2 and BossSpecialForces3.

#include "bosses/WalkingBossBody.h"

class BossSpecialForces : public WalkingBossBody {
  QEL_DECLARE_CLASS(BossSpecialForces)

 public:
  static const Look kLook;

  BossSpecialForces();
};
