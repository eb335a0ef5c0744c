#pragma once
// The wave titled "Giant Robotic Space Crab v2.0", with the second line "New and Improved!". A boss
// wave with no clear bonus; its one enemy is the boss, which places itself and runs its own fight.

#include "world/Wave.h"

class WaveBossCrabV2 : public Wave {
  QEL_DECLARE_CLASS(WaveBossCrabV2)

 public:
  WaveBossCrabV2();
  // A boss wave: the announcement, then zoom 1.25.
  void local_setup() override;
  // The boss into the enemy container.
  void local_createWave() override;
};
