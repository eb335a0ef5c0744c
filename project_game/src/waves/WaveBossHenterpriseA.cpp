#include "waves/WaveBossHenterpriseA.h"

QEL_REGISTER_CLASS(WaveBossHenterpriseA, Wave, QEL_FACTORY(WaveBossHenterpriseA));

WaveBossHenterpriseA::WaveBossHenterpriseA() {
  titleTextId = textKey(u"WAVEBOSSHENTERPRISEA");
}

void WaveBossHenterpriseA::local_createWave() {}
