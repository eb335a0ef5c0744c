#pragma once
// The wave titled "Giant Robotic Space Crab v2.0"; its second line reads "New and Improved!".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBossCrabV2 : public Wave {
  QEL_DECLARE_CLASS(WaveBossCrabV2)

 public:
  WaveBossCrabV2();
  void local_createWave() override;
};
