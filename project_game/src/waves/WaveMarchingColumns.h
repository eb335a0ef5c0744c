#pragma once
// The wave titled "Marching On".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveMarchingColumns : public Wave {
  QEL_DECLARE_CLASS(WaveMarchingColumns)

 public:
  WaveMarchingColumns();
  void local_createWave() override;
};
