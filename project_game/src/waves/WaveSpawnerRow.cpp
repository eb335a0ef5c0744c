#include "waves/WaveSpawnerRow.h"

QEL_REGISTER_CLASS(WaveSpawnerRow, Wave, QEL_FACTORY(WaveSpawnerRow));

WaveSpawnerRow::WaveSpawnerRow() {
  titleTextId = textKey(u"WAVESPAWNERROW");
  bCleanSweepBonus = true;
}

void WaveSpawnerRow::local_createWave() {}
