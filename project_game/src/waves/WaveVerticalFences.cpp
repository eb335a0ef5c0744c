#include "waves/WaveVerticalFences.h"

QEL_REGISTER_CLASS(WaveVerticalFences, Wave, QEL_FACTORY(WaveVerticalFences));

WaveVerticalFences::WaveVerticalFences() {
  titleTextId = textKey(u"WAVEVERTICALFENCES");
}

void WaveVerticalFences::local_createWave() {}
