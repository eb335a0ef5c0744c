#include "waves/WaveCentipede.h"

QEL_REGISTER_CLASS(WaveCentipede, Wave, QEL_FACTORY(WaveCentipede));

WaveCentipede::WaveCentipede() {
  titleTextId = textKey(u"WAVECENTIPEDE");
}

void WaveCentipede::local_createWave() {}
