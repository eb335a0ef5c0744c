#pragma once
// The wave titled "Overarching Morblets".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveUShape : public Wave {
  QEL_DECLARE_CLASS(WaveUShape)

 public:
  WaveUShape();
  void local_createWave() override;
};
