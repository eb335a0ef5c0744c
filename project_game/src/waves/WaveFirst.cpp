#include "waves/WaveFirst.h"

QEL_REGISTER_CLASS(WaveFirst, Wave, QEL_FACTORY(WaveFirst));

WaveFirst::WaveFirst() {
  titleTextId = textKey(u"WAVEFIRST");
}

void WaveFirst::local_createWave() {}
