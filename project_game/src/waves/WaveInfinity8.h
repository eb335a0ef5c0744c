#pragma once
// The wave titled "To Infinity and Beyond".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveInfinity8 : public Wave {
  QEL_DECLARE_CLASS(WaveInfinity8)

 public:
  WaveInfinity8();
  void local_createWave() override;
};
