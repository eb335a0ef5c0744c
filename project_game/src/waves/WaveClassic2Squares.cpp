#include "waves/WaveClassic2Squares.h"

QEL_REGISTER_CLASS(WaveClassic2Squares, Wave, QEL_FACTORY(WaveClassic2Squares));

WaveClassic2Squares::WaveClassic2Squares() {
  titleTextId = textKey(u"WAVECLASSIC2SQUARES");
}

void WaveClassic2Squares::local_createWave() {}
