#pragma once
// The wave titled "Hend Game": the last Henterprise fight. A boss wave with no clear bonus; its one
// enemy is the boss, which places itself and runs its own fight.

#include "world/Wave.h"

class WaveBossHenterpriseC : public Wave {
  QEL_DECLARE_CLASS(WaveBossHenterpriseC)

 public:
  WaveBossHenterpriseC();
  // A boss wave with music 5 ("musicVillain"): the announcement, then zoom 2.0.
  void local_setup() override;
  // The boss into the enemy container.
  void local_createWave() override;
};
