#pragma once
// The wave titled "Bow Ties are Cool".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBowKnot : public Wave {
  QEL_DECLARE_CLASS(WaveBowKnot)

 public:
  WaveBowKnot();
  void local_createWave() override;
  // Wave4CyclicGroups's set-up: the zoom by variant.
  void local_setup() override;
};
