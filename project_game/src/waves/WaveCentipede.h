#pragma once
// The wave titled "Centipede".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveCentipede : public Wave {
  QEL_DECLARE_CLASS(WaveCentipede)

 public:
  WaveCentipede();
  void local_createWave() override;
};
