#pragma once
// The wave titled "Morblet Quadrants".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveQuadrantReinforcements : public Wave {
  QEL_DECLARE_CLASS(WaveQuadrantReinforcements)

 public:
  WaveQuadrantReinforcements();
  void local_createWave() override;
};
