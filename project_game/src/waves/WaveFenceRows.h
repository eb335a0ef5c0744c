#pragma once
// The wave titled "Energy Fences".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveFenceRows : public Wave {
  QEL_DECLARE_CLASS(WaveFenceRows)

 public:
  WaveFenceRows();
  void local_createWave() override;
};
