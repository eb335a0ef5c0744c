#pragma once
// The wave titled "Armored Division".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSphereShips : public Wave {
  QEL_DECLARE_CLASS(WaveSphereShips)

 public:
  WaveSphereShips();
  void local_createWave() override;
};
