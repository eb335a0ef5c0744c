#pragma once
// The wave titled "Black Hole Skipping".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBlackHoles : public Wave {
  QEL_DECLARE_CLASS(WaveBlackHoles)

 public:
  WaveBlackHoles();
  void local_createWave() override;
  // Wave4CyclicGroups's set-up: the zoom by variant.
  void local_setup() override;
};
