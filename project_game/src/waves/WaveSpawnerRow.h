#pragma once
// The wave titled "The Magic Flute".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSpawnerRow : public Wave {
  QEL_DECLARE_CLASS(WaveSpawnerRow)

 public:
  WaveSpawnerRow();
  void local_createWave() override;
};
