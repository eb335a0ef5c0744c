#pragma once
// The wave titled "Tying Shoelaces".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBowKnot2Sided : public Wave {
  QEL_DECLARE_CLASS(WaveBowKnot2Sided)

 public:
  WaveBowKnot2Sided();
  void local_createWave() override;
};
