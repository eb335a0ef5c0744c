#include "waves/WaveFootballKick.h"

QEL_REGISTER_CLASS(WaveFootballKick, Wave, QEL_FACTORY(WaveFootballKick));

WaveFootballKick::WaveFootballKick() {
  titleTextId = textKey(u"WAVEFOOTBALLKICK");
}

void WaveFootballKick::local_createWave() {}
