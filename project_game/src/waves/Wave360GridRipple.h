#pragma once
// The wave titled "Pulsating Grid".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave360GridRipple : public Wave {
  QEL_DECLARE_CLASS(Wave360GridRipple)

 public:
  Wave360GridRipple();
  void local_createWave() override;
};
