#pragma once
// The wave titled "Brothers Reunited".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBossSpecialBoth : public Wave {
  QEL_DECLARE_CLASS(WaveBossSpecialBoth)

 public:
  WaveBossSpecialBoth();
  void local_createWave() override;
};
