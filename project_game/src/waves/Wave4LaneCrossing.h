#pragma once
// The wave titled "Four-Lane Merge".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave4LaneCrossing : public Wave {
  QEL_DECLARE_CLASS(Wave4LaneCrossing)

 public:
  Wave4LaneCrossing();
  void local_createWave() override;
};
