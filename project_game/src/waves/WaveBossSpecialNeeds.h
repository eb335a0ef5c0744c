#pragma once
// The wave titled "It's Party Time!". A boss wave with no clear bonus; its one enemy is the boss,
// which places itself and runs its own fight.

#include "world/Wave.h"

class WaveBossSpecialNeeds : public Wave {
  QEL_DECLARE_CLASS(WaveBossSpecialNeeds)

 public:
  WaveBossSpecialNeeds();
  // A boss wave: the announcement, then zoom 1.0.
  void local_setup() override;
  // The boss into the enemy container.
  void local_createWave() override;
};
