#include "waves/WaveSplitCurtains.h"

QEL_REGISTER_CLASS(WaveSplitCurtains, Wave, QEL_FACTORY(WaveSplitCurtains));

WaveSplitCurtains::WaveSplitCurtains() {
  titleTextId = textKey(u"WAVESPLITCURTAINS");
}

void WaveSplitCurtains::local_createWave() {}
