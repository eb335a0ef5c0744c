#pragma once
// The wave titled "Kick-Off".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveFootballKick : public Wave {
  QEL_DECLARE_CLASS(WaveFootballKick)

 public:
  WaveFootballKick();
  void local_createWave() override;
};
