#pragma once
// The wave titled "Soft in the Middle".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveMarchingU : public Wave {
  QEL_DECLARE_CLASS(WaveMarchingU)

 public:
  WaveMarchingU();
  void local_createWave() override;
};
