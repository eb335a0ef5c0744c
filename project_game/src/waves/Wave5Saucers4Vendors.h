#pragma once
// The wave titled "Divide and Conquer".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave5Saucers4Vendors : public Wave {
  QEL_DECLARE_CLASS(Wave5Saucers4Vendors)

 public:
  Wave5Saucers4Vendors();
  void local_createWave() override;
};
