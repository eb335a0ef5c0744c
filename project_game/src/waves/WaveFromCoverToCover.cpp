#include "waves/WaveFromCoverToCover.h"

QEL_REGISTER_CLASS(WaveFromCoverToCover, Wave, QEL_FACTORY(WaveFromCoverToCover));

WaveFromCoverToCover::WaveFromCoverToCover() {
  titleTextId = textKey(u"WAVEFROMCOVERTOCOVER");
}

void WaveFromCoverToCover::local_createWave() {}
