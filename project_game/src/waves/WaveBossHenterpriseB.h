#pragma once
// The wave titled "Boldly Goes Wherever it Pleases": the second Henterprise fight. A boss wave with no
// clear bonus; its one enemy is the boss, which places itself and runs its own fight.

#include "world/Wave.h"

class WaveBossHenterpriseB : public Wave {
  QEL_DECLARE_CLASS(WaveBossHenterpriseB)

 public:
  WaveBossHenterpriseB();
  // A boss wave with music 5 ("musicVillain"): the announcement, then the
  // starfield turned to pi and zoom 2.0.
  void local_setup() override;
  // The boss into the enemy container.
  void local_createWave() override;
};
