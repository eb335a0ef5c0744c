#include "waves/WaveSphereShips.h"

QEL_REGISTER_CLASS(WaveSphereShips, Wave, QEL_FACTORY(WaveSphereShips));

WaveSphereShips::WaveSphereShips() {
  titleTextId = textKey(u"WAVESPHERESHIPS");
  bCleanSweepBonus = true;
}

void WaveSphereShips::local_createWave() {}
