#pragma once
// The wave titled "Satellite Fly-by".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSafeboxFlyBy : public Wave {
  QEL_DECLARE_CLASS(WaveSafeboxFlyBy)

 public:
  WaveSafeboxFlyBy();
  void local_createWave() override;
};
