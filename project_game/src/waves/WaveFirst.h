#pragma once
// The wave titled "First Impressions".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveFirst : public Wave {
  QEL_DECLARE_CLASS(WaveFirst)

 public:
  WaveFirst();
  void local_createWave() override;
};
