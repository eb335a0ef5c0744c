#pragma once
// The wave titled "Concentric Triangles".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveConcentricTriangles : public Wave {
  QEL_DECLARE_CLASS(WaveConcentricTriangles)

 public:
  WaveConcentricTriangles();
  void local_createWave() override;
};
