#include "waves/WaveWormhole.h"

QEL_REGISTER_CLASS(WaveWormhole, Wave, QEL_FACTORY(WaveWormhole));

WaveWormhole::WaveWormhole() {
  titleTextId = textKey(u"WAVEWORMHOLE");
}

void WaveWormhole::local_createWave() {}
