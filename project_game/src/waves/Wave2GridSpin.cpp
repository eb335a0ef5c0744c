#include "waves/Wave2GridSpin.h"

QEL_REGISTER_CLASS(Wave2GridSpin, Wave, QEL_FACTORY(Wave2GridSpin));

Wave2GridSpin::Wave2GridSpin() {
  titleTextId = textKey(u"WAVE2GRIDSPIN");
}

void Wave2GridSpin::local_createWave() {}
