#include "waves/Wave2SquareSwap.h"

QEL_REGISTER_CLASS(Wave2SquareSwap, Wave, QEL_FACTORY(Wave2SquareSwap));

Wave2SquareSwap::Wave2SquareSwap() {
  titleTextId = textKey(u"WAVE2SQUARESWAP");
}

void Wave2SquareSwap::local_createWave() {}
