#pragma once
// The wave titled "Interchangeable Parts".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave2SquareSwap : public Wave {
  QEL_DECLARE_CLASS(Wave2SquareSwap)

 public:
  Wave2SquareSwap();
  void local_createWave() override;
};
