#pragma once
// The wave titled "Rectangular Layouts".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveClassic2x2D : public Wave {
  QEL_DECLARE_CLASS(WaveClassic2x2D)

 public:
  WaveClassic2x2D();
  void local_createWave() override;
  // Wave4CyclicGroups's set-up: the zoom by variant.
  void local_setup() override;
};
