#include "waves/WaveBossHenterpriseB.h"

QEL_REGISTER_CLASS(WaveBossHenterpriseB, Wave, QEL_FACTORY(WaveBossHenterpriseB));

WaveBossHenterpriseB::WaveBossHenterpriseB() {
  titleTextId = textKey(u"WAVEBOSSHENTERPRISEB");
}

void WaveBossHenterpriseB::local_createWave() {}
