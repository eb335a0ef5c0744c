#pragma once
// The wave titled "Military Parade".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WavePilotIntroduction : public Wave {
  QEL_DECLARE_CLASS(WavePilotIntroduction)

 public:
  WavePilotIntroduction();
  void local_createWave() override;
};
