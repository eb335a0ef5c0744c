#include "waves/WaveSpawnerIntroduction.h"

QEL_REGISTER_CLASS(WaveSpawnerIntroduction, Wave, QEL_FACTORY(WaveSpawnerIntroduction));

WaveSpawnerIntroduction::WaveSpawnerIntroduction() {
  titleTextId = textKey(u"WAVESPAWNERINTRODUCTION");
}

void WaveSpawnerIntroduction::local_createWave() {}
