#pragma once
// The wave titled "From Cover To Cover".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveFromCoverToCover : public Wave {
  QEL_DECLARE_CLASS(WaveFromCoverToCover)

 public:
  WaveFromCoverToCover();
  void local_createWave() override;
};
