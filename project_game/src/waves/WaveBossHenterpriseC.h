#pragma once
// The wave titled "Hend Game".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBossHenterpriseC : public Wave {
  QEL_DECLARE_CLASS(WaveBossHenterpriseC)

 public:
  WaveBossHenterpriseC();
  void local_createWave() override;
};
