#pragma once
// The wave titled "Look in All Directions".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave360Crossing : public Wave {
  QEL_DECLARE_CLASS(Wave360Crossing)

 public:
  Wave360Crossing();
  void local_createWave() override;
};
