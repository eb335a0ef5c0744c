#pragma once
// The wave titled "Henterprise Hencounter": the first Henterprise fight. A boss wave with no clear
// bonus; its one enemy is the boss, which places itself and runs its own fight.

#include "world/Wave.h"

class WaveBossHenterpriseA : public Wave {
  QEL_DECLARE_CLASS(WaveBossHenterpriseA)

 public:
  WaveBossHenterpriseA();
  // A boss wave with music 5 ("musicVillain"): the announcement, then zoom 2.0.
  void local_setup() override;
  // The boss into the enemy container.
  void local_createWave() override;
};
