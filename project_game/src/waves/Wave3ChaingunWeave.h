#pragma once
// The wave titled "Weaving Through Traffic".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave3ChaingunWeave : public Wave {
  QEL_DECLARE_CLASS(Wave3ChaingunWeave)

 public:
  Wave3ChaingunWeave();
  void local_createWave() override;
};
