#pragma once
// The wave titled "Surfing the Wave".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSurfing : public Wave {
  QEL_DECLARE_CLASS(WaveSurfing)

 public:
  WaveSurfing();
  void local_createWave() override;
};
