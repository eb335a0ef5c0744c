#pragma once
// The wave titled "Do the Backstroke".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSwimming5 : public Wave {
  QEL_DECLARE_CLASS(WaveSwimming5)

 public:
  WaveSwimming5();
  void local_createWave() override;
};
