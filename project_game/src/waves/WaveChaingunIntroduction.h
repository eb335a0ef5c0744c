#pragma once
// The wave titled "Morbling Gatling Gun".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveChaingunIntroduction : public Wave {
  QEL_DECLARE_CLASS(WaveChaingunIntroduction)

 public:
  WaveChaingunIntroduction();
  void local_createWave() override;
};
