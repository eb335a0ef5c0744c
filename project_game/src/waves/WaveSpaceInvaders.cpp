#include "waves/WaveSpaceInvaders.h"

QEL_REGISTER_CLASS(WaveSpaceInvaders, Wave, QEL_FACTORY(WaveSpaceInvaders));

WaveSpaceInvaders::WaveSpaceInvaders() {
  titleTextId = textKey(u"WAVESPACEINVADERS");
}

void WaveSpaceInvaders::local_createWave() {}
