#include "waves/WaveBossSpecialForces.h"

QEL_REGISTER_CLASS(WaveBossSpecialForces, Wave, QEL_FACTORY(WaveBossSpecialForces));

WaveBossSpecialForces::WaveBossSpecialForces() {
  titleTextId = textKey(u"WAVEBOSSSPECIALFORCES");
}

void WaveBossSpecialForces::local_createWave() {}
