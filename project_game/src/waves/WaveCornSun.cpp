#include "waves/WaveCornSun.h"

QEL_REGISTER_CLASS(WaveCornSun, Wave, QEL_FACTORY(WaveCornSun));

WaveCornSun::WaveCornSun() {
  titleTextId = textKey(u"WAVECORNSUN1");
  subtitleTextId = textKey(u"WAVECORNSUN2");
}

void WaveCornSun::local_createWave() {}
