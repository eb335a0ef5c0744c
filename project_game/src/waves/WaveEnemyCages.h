#pragma once
// The wave titled "Caged Animals".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveEnemyCages : public Wave {
  QEL_DECLARE_CLASS(WaveEnemyCages)

 public:
  WaveEnemyCages();
  void local_createWave() override;
  // Wave4CyclicGroups's set-up: the zoom by variant.
  void local_setup() override;
};
