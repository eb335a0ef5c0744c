#pragma once
// The wave titled "Pedal to the Metal": two rows of eight optional barriers
// swoop in from above and then slide for ever along two looping paths
// across the play field, while sixteen Morblets fly in from 2.4 seconds on
// and settle on a rippling 4 x 4 grid in the upper half. The wave ends when
// the Morblets are gone; the barriers then vanish.

#include "world/Wave.h"

class WaveBarrierIntroduction5 : public Wave {
  QEL_DECLARE_CLASS(WaveBarrierIntroduction5)

 public:
  WaveBarrierIntroduction5();
  // The build, alike on every peer: no random draw, no variant.
  void local_createWave() override;
};
