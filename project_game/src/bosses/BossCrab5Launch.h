#pragma once
// The crab with the launch tentacles, for now a stand-in: one body worth 275000 points with
// 275000 health, coming down from two half-heights above the centre, facing down.

#include "bosses/BossStandIn.h"

class BossCrab5Launch : public BossStandIn {
  QEL_DECLARE_CLASS(BossCrab5Launch)

 public:
  BossCrab5Launch();

  // The sender: runs local_construct on every side.
  void construct();

 protected:
  explicit BossCrab5Launch(Kind newKind);
};
