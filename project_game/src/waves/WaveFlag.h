#pragma once
// The wave titled "Waving in the Breeze".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveFlag : public Wave {
  QEL_DECLARE_CLASS(WaveFlag)

 public:
  WaveFlag();
  void local_createWave() override;
};
