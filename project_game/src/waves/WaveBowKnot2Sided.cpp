#include "waves/WaveBowKnot2Sided.h"

QEL_REGISTER_CLASS(WaveBowKnot2Sided, Wave, QEL_FACTORY(WaveBowKnot2Sided));

WaveBowKnot2Sided::WaveBowKnot2Sided() {
  titleTextId = textKey(u"WAVEBOWKNOT2SIDED");
}

void WaveBowKnot2Sided::local_createWave() {}
