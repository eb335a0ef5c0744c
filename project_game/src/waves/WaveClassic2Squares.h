#pragma once
// The wave titled "Two Squared".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveClassic2Squares : public Wave {
  QEL_DECLARE_CLASS(WaveClassic2Squares)

 public:
  WaveClassic2Squares();
  void local_createWave() override;
};
