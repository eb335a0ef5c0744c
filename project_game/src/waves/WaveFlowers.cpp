#include "waves/WaveFlowers.h"

QEL_REGISTER_CLASS(WaveFlowers, Wave, QEL_FACTORY(WaveFlowers));

WaveFlowers::WaveFlowers() {
  titleTextId = textKey(u"WAVEFLOWERS");
}

void WaveFlowers::local_createWave() {}
