#include "waves/WaveBarrierIntroduction5.h"

QEL_REGISTER_CLASS(WaveBarrierIntroduction5, Wave, QEL_FACTORY(WaveBarrierIntroduction5));

WaveBarrierIntroduction5::WaveBarrierIntroduction5() {
  titleTextId = textKey(u"WAVEBARRIERINTRODUCTION5");
}

void WaveBarrierIntroduction5::local_createWave() {}
