#pragma once
// The wave titled "Special Forces".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBossSpecialForces : public Wave {
  QEL_DECLARE_CLASS(WaveBossSpecialForces)

 public:
  WaveBossSpecialForces();
  void local_createWave() override;
};
