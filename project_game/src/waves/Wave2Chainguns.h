#pragma once
// The wave titled "Heavy Metal".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave2Chainguns : public Wave {
  QEL_DECLARE_CLASS(Wave2Chainguns)

 public:
  Wave2Chainguns();
  void local_createWave() override;
};
