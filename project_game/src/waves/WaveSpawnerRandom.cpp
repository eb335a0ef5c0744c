#include "waves/WaveSpawnerRandom.h"

QEL_REGISTER_CLASS(WaveSpawnerRandom, Wave, QEL_FACTORY(WaveSpawnerRandom));

WaveSpawnerRandom::WaveSpawnerRandom() {
  titleTextId = textKey(u"WAVESPAWNERRANDOM");
}

void WaveSpawnerRandom::local_createWave() {}
