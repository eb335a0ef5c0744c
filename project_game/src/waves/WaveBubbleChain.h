#pragma once
// The wave titled "Chink in the Armor".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBubbleChain : public Wave {
  QEL_DECLARE_CLASS(WaveBubbleChain)

 public:
  WaveBubbleChain();
  void local_createWave() override;
};
