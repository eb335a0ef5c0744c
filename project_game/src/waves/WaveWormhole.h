#pragma once
// The wave titled "Wormhole".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveWormhole : public Wave {
  QEL_DECLARE_CLASS(WaveWormhole)

 public:
  WaveWormhole();
  void local_createWave() override;
};
