#pragma once
// The wave titled "Egg Billiards".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave4Chainguns : public Wave {
  QEL_DECLARE_CLASS(Wave4Chainguns)

 public:
  Wave4Chainguns();
  void local_createWave() override;
};
