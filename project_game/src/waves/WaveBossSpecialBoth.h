#pragma once
// The wave titled "Brothers Reunited". A boss wave with no clear bonus; its two enemies are the
// bosses, each placing itself and running its own fight.

#include "world/Wave.h"

class WaveBossSpecialBoth : public Wave {
  QEL_DECLARE_CLASS(WaveBossSpecialBoth)

 public:
  WaveBossSpecialBoth();
  // A boss wave: the announcement, then zoom 1.5.
  void local_setup() override;
  // The two bosses into the enemy container, the first one's steps to the end
  // before the second's.
  void local_createWave() override;
};
