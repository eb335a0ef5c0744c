#pragma once
// The wave titled "Spawning Trouble".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSpawnerRandom : public Wave {
  QEL_DECLARE_CLASS(WaveSpawnerRandom)

 public:
  WaveSpawnerRandom();
  void local_createWave() override;
};
