#include "waves/WaveSpawnerCrossing.h"

QEL_REGISTER_CLASS(WaveSpawnerCrossing, Wave, QEL_FACTORY(WaveSpawnerCrossing));

WaveSpawnerCrossing::WaveSpawnerCrossing() {
  titleTextId = textKey(u"WAVESPAWNERCROSSING");
}

void WaveSpawnerCrossing::local_createWave() {}
