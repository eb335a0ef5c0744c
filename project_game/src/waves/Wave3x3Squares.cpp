#include "waves/Wave3x3Squares.h"

QEL_REGISTER_CLASS(Wave3x3Squares, Wave, QEL_FACTORY(Wave3x3Squares));

Wave3x3Squares::Wave3x3Squares() {
  titleTextId = textKey(u"WAVE3X3SQUARES");
  bCleanSweepBonus = true;
}

void Wave3x3Squares::local_createWave() {}
