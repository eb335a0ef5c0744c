#pragma once
// The wave titled "Tribute".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSpaceInvaders : public Wave {
  QEL_DECLARE_CLASS(WaveSpaceInvaders)

 public:
  WaveSpaceInvaders();
  void local_createWave() override;
};
