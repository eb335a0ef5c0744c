#include "waves/WaveClassic2x2E.h"

QEL_REGISTER_CLASS(WaveClassic2x2E, Wave, QEL_FACTORY(WaveClassic2x2E));

WaveClassic2x2E::WaveClassic2x2E() {
  titleTextId = textKey(u"WAVECLASSIC2X2E");
}

void WaveClassic2x2E::local_createWave() {}
