#include "waves/Wave4LaneHighway.h"

QEL_REGISTER_CLASS(Wave4LaneHighway, Wave, QEL_FACTORY(Wave4LaneHighway));

Wave4LaneHighway::Wave4LaneHighway() {
  titleTextId = textKey(u"WAVE4LANEHIGHWAY");
  bCleanSweepBonus = true;
}

void Wave4LaneHighway::local_createWave() {}
