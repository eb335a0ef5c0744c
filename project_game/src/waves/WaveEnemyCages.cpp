#include "waves/WaveEnemyCages.h"

#include "waves/Wave4CyclicGroups.h"

QEL_REGISTER_CLASS(WaveEnemyCages, Wave, QEL_FACTORY(WaveEnemyCages));

WaveEnemyCages::WaveEnemyCages() {
  titleTextId = textKey(u"WAVEENEMYCAGES");
}

void WaveEnemyCages::local_createWave() {}

void WaveEnemyCages::local_setup() { Wave4CyclicGroups::setupZoomByVariant(*this); }
