#include "waves/WaveBossSpecialNeeds.h"

QEL_REGISTER_CLASS(WaveBossSpecialNeeds, Wave, QEL_FACTORY(WaveBossSpecialNeeds));

WaveBossSpecialNeeds::WaveBossSpecialNeeds() {
  titleTextId = textKey(u"WAVEBOSSSPECIALNEEDS");
}

void WaveBossSpecialNeeds::local_createWave() {}
