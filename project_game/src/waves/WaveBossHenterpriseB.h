#pragma once
// The wave titled "Boldly Goes Wherever it Pleases".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBossHenterpriseB : public Wave {
  QEL_DECLARE_CLASS(WaveBossHenterpriseB)

 public:
  WaveBossHenterpriseB();
  void local_createWave() override;
};
