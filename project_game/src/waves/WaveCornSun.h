#pragma once
// The wave titled "Popcorn"; its second line reads "Turn up the heat!".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveCornSun : public Wave {
  QEL_DECLARE_CLASS(WaveCornSun)

 public:
  WaveCornSun();
  void local_createWave() override;
};
