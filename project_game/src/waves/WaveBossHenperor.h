#pragma once
// The wave titled "The Henperor's Apprentice". A boss wave with no clear bonus; its one enemy is the
// boss, which places itself and runs its own fight.

#include "world/Wave.h"

class WaveBossHenperor : public Wave {
  QEL_DECLARE_CLASS(WaveBossHenperor)

 public:
  WaveBossHenperor();
  // A boss wave: the announcement, then zoom 1.25, then a danger-zone strip low in the play field.
  void local_setup() override;
  // The boss into the enemy container.
  void local_createWave() override;
};
