#pragma once
// The wave titled "Highly Irregular".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveClassic2x2E : public Wave {
  QEL_DECLARE_CLASS(WaveClassic2x2E)

 public:
  WaveClassic2x2E();
  void local_createWave() override;
};
