#pragma once
// The wave titled "Taking Turns".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave4CyclicGroups : public Wave {
  QEL_DECLARE_CLASS(Wave4CyclicGroups)

 public:
  Wave4CyclicGroups();
  void local_createWave() override;
};
