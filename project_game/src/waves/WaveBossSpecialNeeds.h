#pragma once
// The wave titled "It's Party Time!".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBossSpecialNeeds : public Wave {
  QEL_DECLARE_CLASS(WaveBossSpecialNeeds)

 public:
  WaveBossSpecialNeeds();
  void local_createWave() override;
};
