#include "waves/WaveSphereShips.h"

QEL_REGISTER_CLASS(WaveSphereShips, Wave, QEL_FACTORY(WaveSphereShips));

WaveSphereShips::WaveSphereShips() {
  titleTextId = textKey(u"WAVESPHERESHIPS");
}

void WaveSphereShips::local_createWave() {}
