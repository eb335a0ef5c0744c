#pragma once
// The Henperor's apprentice, for now a stand-in: worth 140000 points with 140000 health, rising
// from two half-heights below the centre.

#include "bosses/BossStandIn.h"

class BossHenperor2 : public BossStandIn {
  QEL_DECLARE_CLASS(BossHenperor2)

 public:
  BossHenperor2();

  // The sender: runs local_construct on every side.
  void construct();

 protected:
  explicit BossHenperor2(Kind newKind);
};
