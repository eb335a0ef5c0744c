#include "waves/Wave360Crossing.h"

QEL_REGISTER_CLASS(Wave360Crossing, Wave, QEL_FACTORY(Wave360Crossing));

Wave360Crossing::Wave360Crossing() {
  titleTextId = textKey(u"WAVE360CROSSING");
  bCleanSweepBonus = true;
}

void Wave360Crossing::local_createWave() {}
