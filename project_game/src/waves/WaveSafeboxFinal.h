#pragma once
// The wave titled "Satellite Stock".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSafeboxFinal : public Wave {
  QEL_DECLARE_CLASS(WaveSafeboxFinal)

 public:
  WaveSafeboxFinal();
  void local_createWave() override;
};
