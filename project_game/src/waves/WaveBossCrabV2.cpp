#include "waves/WaveBossCrabV2.h"

QEL_REGISTER_CLASS(WaveBossCrabV2, Wave, QEL_FACTORY(WaveBossCrabV2));

WaveBossCrabV2::WaveBossCrabV2() {
  titleTextId = textKey(u"WAVEBOSSCRABV2A");
  subtitleTextId = textKey(u"WAVEBOSSCRABV2B");
}

void WaveBossCrabV2::local_createWave() {}
