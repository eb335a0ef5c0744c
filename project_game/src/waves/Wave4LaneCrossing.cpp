#include "waves/Wave4LaneCrossing.h"

QEL_REGISTER_CLASS(Wave4LaneCrossing, Wave, QEL_FACTORY(Wave4LaneCrossing));

Wave4LaneCrossing::Wave4LaneCrossing() {
  titleTextId = textKey(u"WAVE4LANECROSSING");
  bCleanSweepBonus = true;
}

void Wave4LaneCrossing::local_createWave() {}
