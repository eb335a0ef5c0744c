#pragma once
// The wave titled "The Henperor's Apprentice".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBossHenperor : public Wave {
  QEL_DECLARE_CLASS(WaveBossHenperor)

 public:
  WaveBossHenperor();
  void local_createWave() override;
};
