#include "waves/WaveBossSpecialBoth.h"

QEL_REGISTER_CLASS(WaveBossSpecialBoth, Wave, QEL_FACTORY(WaveBossSpecialBoth));

WaveBossSpecialBoth::WaveBossSpecialBoth() {
  titleTextId = textKey(u"WAVEBOSSSPECIALBOTH");
}

void WaveBossSpecialBoth::local_createWave() {}
