#include "waves/WaveFenceRows.h"

QEL_REGISTER_CLASS(WaveFenceRows, Wave, QEL_FACTORY(WaveFenceRows));

WaveFenceRows::WaveFenceRows() {
  titleTextId = textKey(u"WAVEFENCEROWS");
}

void WaveFenceRows::local_createWave() {}
