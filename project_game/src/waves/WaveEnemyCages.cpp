#include "waves/WaveEnemyCages.h"

QEL_REGISTER_CLASS(WaveEnemyCages, Wave, QEL_FACTORY(WaveEnemyCages));

WaveEnemyCages::WaveEnemyCages() {
  titleTextId = textKey(u"WAVEENEMYCAGES");
}

void WaveEnemyCages::local_createWave() {}
