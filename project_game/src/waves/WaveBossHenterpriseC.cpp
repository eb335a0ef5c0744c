#include "waves/WaveBossHenterpriseC.h"

QEL_REGISTER_CLASS(WaveBossHenterpriseC, Wave, QEL_FACTORY(WaveBossHenterpriseC));

WaveBossHenterpriseC::WaveBossHenterpriseC() {
  titleTextId = textKey(u"WAVEBOSSHENTERPRISEC");
}

void WaveBossHenterpriseC::local_createWave() {}
