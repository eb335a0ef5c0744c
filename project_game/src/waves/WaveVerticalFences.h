#pragma once
// The wave titled "Lethal Connections".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveVerticalFences : public Wave {
  QEL_DECLARE_CLASS(WaveVerticalFences)

 public:
  WaveVerticalFences();
  void local_createWave() override;
};
