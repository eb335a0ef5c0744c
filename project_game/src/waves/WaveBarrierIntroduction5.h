#pragma once
// The wave titled "Pedal to the Metal".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBarrierIntroduction5 : public Wave {
  QEL_DECLARE_CLASS(WaveBarrierIntroduction5)

 public:
  WaveBarrierIntroduction5();
  void local_createWave() override;
};
