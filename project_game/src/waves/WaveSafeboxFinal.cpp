#include "waves/WaveSafeboxFinal.h"

QEL_REGISTER_CLASS(WaveSafeboxFinal, Wave, QEL_FACTORY(WaveSafeboxFinal));

WaveSafeboxFinal::WaveSafeboxFinal() {
  titleTextId = textKey(u"WAVESAFEBOXFINAL");
}

void WaveSafeboxFinal::local_createWave() {}
