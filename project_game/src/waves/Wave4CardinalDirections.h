#pragma once
// The wave titled "Cardinality of Four".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave4CardinalDirections : public Wave {
  QEL_DECLARE_CLASS(Wave4CardinalDirections)

 public:
  Wave4CardinalDirections();
  void local_createWave() override;
};
