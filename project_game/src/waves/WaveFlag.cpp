#include "waves/WaveFlag.h"

QEL_REGISTER_CLASS(WaveFlag, Wave, QEL_FACTORY(WaveFlag));

WaveFlag::WaveFlag() {
  titleTextId = textKey(u"WAVEFLAG");
}

void WaveFlag::local_createWave() {}
