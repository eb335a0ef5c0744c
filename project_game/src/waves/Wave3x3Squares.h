#pragma once
// The wave titled "Three by Three".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave3x3Squares : public Wave {
  QEL_DECLARE_CLASS(Wave3x3Squares)

 public:
  Wave3x3Squares();
  void local_createWave() override;
};
