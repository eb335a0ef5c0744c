#pragma once
// The wave titled "Amphitheatrics".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveAmphitheatre : public Wave {
  QEL_DECLARE_CLASS(WaveAmphitheatre)

 public:
  WaveAmphitheatre();
  void local_createWave() override;
};
