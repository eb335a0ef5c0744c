#include "waves/WaveSafeboxFlyBy.h"

QEL_REGISTER_CLASS(WaveSafeboxFlyBy, Wave, QEL_FACTORY(WaveSafeboxFlyBy));

WaveSafeboxFlyBy::WaveSafeboxFlyBy() {
  titleTextId = textKey(u"WAVESAFEBOXFLYBY");
}

void WaveSafeboxFlyBy::local_createWave() {}
