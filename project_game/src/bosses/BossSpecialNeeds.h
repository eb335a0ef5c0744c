#pragma once
// The special-needs boss's walking body: a wobbling belly, limbs that stride
// against each other, a drawing turned a quarter from the heading in the
// navigator's modes 5 and 7 and death smoke of random colours. Its fights are
// BossSpecialNeeds2 and BossSpecialNeeds3.

#include "bosses/WalkingBossBody.h"

class BossSpecialNeeds : public WalkingBossBody {
  QEL_DECLARE_CLASS(BossSpecialNeeds)

 public:
  static const Look kLook;

  BossSpecialNeeds();
};
