#include "waves/WaveBowKnot.h"

QEL_REGISTER_CLASS(WaveBowKnot, Wave, QEL_FACTORY(WaveBowKnot));

WaveBowKnot::WaveBowKnot() {
  titleTextId = textKey(u"WAVEBOWKNOT");
}

void WaveBowKnot::local_createWave() {}
