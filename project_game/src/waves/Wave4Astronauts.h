#pragma once
// The wave titled "Morbletaut Quartet".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave4Astronauts : public Wave {
  QEL_DECLARE_CLASS(Wave4Astronauts)

 public:
  Wave4Astronauts();
  void local_createWave() override;
};
