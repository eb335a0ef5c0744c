#include "waves/WaveInfinity8.h"

QEL_REGISTER_CLASS(WaveInfinity8, Wave, QEL_FACTORY(WaveInfinity8));

WaveInfinity8::WaveInfinity8() {
  titleTextId = textKey(u"WAVEINFINITY8");
}

void WaveInfinity8::local_createWave() {}
