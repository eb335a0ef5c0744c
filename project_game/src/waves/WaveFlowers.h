#pragma once
// The wave titled "Flower Power".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveFlowers : public Wave {
  QEL_DECLARE_CLASS(WaveFlowers)

 public:
  WaveFlowers();
  void local_createWave() override;
};
