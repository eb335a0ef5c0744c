#pragma once
// The wave titled "Visitors From Another Dimension".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSpawnerCrossing : public Wave {
  QEL_DECLARE_CLASS(WaveSpawnerCrossing)

 public:
  WaveSpawnerCrossing();
  void local_createWave() override;
};
