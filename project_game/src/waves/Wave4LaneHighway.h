#pragma once
// The wave titled "High-Speed Chase".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave4LaneHighway : public Wave {
  QEL_DECLARE_CLASS(Wave4LaneHighway)

 public:
  Wave4LaneHighway();
  void local_createWave() override;
};
