#pragma once
// The wave titled "Amazing Maize".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveCornFireworks : public Wave {
  QEL_DECLARE_CLASS(WaveCornFireworks)

 public:
  WaveCornFireworks();
  void local_createWave() override;
};
