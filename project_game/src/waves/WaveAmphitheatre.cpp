#include "waves/WaveAmphitheatre.h"

QEL_REGISTER_CLASS(WaveAmphitheatre, Wave, QEL_FACTORY(WaveAmphitheatre));

WaveAmphitheatre::WaveAmphitheatre() {
  titleTextId = textKey(u"WAVEAMPHITHEATRE");
}

void WaveAmphitheatre::local_createWave() {}
