#include "waves/WaveUShape.h"

QEL_REGISTER_CLASS(WaveUShape, Wave, QEL_FACTORY(WaveUShape));

WaveUShape::WaveUShape() {
  titleTextId = textKey(u"WAVEUSHAPE");
  bCleanSweepBonus = true;
}

void WaveUShape::local_createWave() {}
