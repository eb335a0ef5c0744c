#pragma once
// The wave titled "Nasty Surprise".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveHighwayFromZK4 : public Wave {
  QEL_DECLARE_CLASS(WaveHighwayFromZK4)

 public:
  WaveHighwayFromZK4();
  void local_createWave() override;
};
