#include "waves/WaveSwimming5.h"

QEL_REGISTER_CLASS(WaveSwimming5, Wave, QEL_FACTORY(WaveSwimming5));

WaveSwimming5::WaveSwimming5() {
  titleTextId = textKey(u"WAVESWIMMING5");
  bCleanSweepBonus = true;
}

void WaveSwimming5::local_createWave() {}
