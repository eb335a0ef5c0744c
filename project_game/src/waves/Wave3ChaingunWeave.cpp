#include "waves/Wave3ChaingunWeave.h"

QEL_REGISTER_CLASS(Wave3ChaingunWeave, Wave, QEL_FACTORY(Wave3ChaingunWeave));

Wave3ChaingunWeave::Wave3ChaingunWeave() {
  titleTextId = textKey(u"WAVE3CHAINGUNWEAVE");
  bCleanSweepBonus = true;
}

void Wave3ChaingunWeave::local_createWave() {}
