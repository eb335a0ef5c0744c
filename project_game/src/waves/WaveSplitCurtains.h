#pragma once
// The wave titled "Raise the Curtain".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveSplitCurtains : public Wave {
  QEL_DECLARE_CLASS(WaveSplitCurtains)

 public:
  WaveSplitCurtains();
  void local_createWave() override;
  // Wave4CyclicGroups's set-up: the zoom by variant.
  void local_setup() override;
};
