#include "waves/WaveBlackHoles.h"

QEL_REGISTER_CLASS(WaveBlackHoles, Wave, QEL_FACTORY(WaveBlackHoles));

WaveBlackHoles::WaveBlackHoles() {
  titleTextId = textKey(u"WAVEBLACKHOLES");
}

void WaveBlackHoles::local_createWave() {}
