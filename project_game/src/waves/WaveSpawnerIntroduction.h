#pragma once
// The wave titled "Interdimensional Portals".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSpawnerIntroduction : public Wave {
  QEL_DECLARE_CLASS(WaveSpawnerIntroduction)

 public:
  WaveSpawnerIntroduction();
  void local_createWave() override;
};
