#pragma once
// The wave titled "Henterprise Hencounter".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveBossHenterpriseA : public Wave {
  QEL_DECLARE_CLASS(WaveBossHenterpriseA)

 public:
  WaveBossHenterpriseA();
  void local_createWave() override;
};
