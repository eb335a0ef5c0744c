#include "waves/WaveSurfing.h"

QEL_REGISTER_CLASS(WaveSurfing, Wave, QEL_FACTORY(WaveSurfing));

WaveSurfing::WaveSurfing() {
  titleTextId = textKey(u"WAVESURFING");
  bCleanSweepBonus = true;
}

void WaveSurfing::local_createWave() {}
