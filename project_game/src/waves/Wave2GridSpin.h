#pragma once
// The wave titled "Spin Class".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave2GridSpin : public Wave {
  QEL_DECLARE_CLASS(Wave2GridSpin)

 public:
  Wave2GridSpin();
  void local_createWave() override;
};
