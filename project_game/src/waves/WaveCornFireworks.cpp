#include "waves/WaveCornFireworks.h"

QEL_REGISTER_CLASS(WaveCornFireworks, Wave, QEL_FACTORY(WaveCornFireworks));

WaveCornFireworks::WaveCornFireworks() {
  titleTextId = textKey(u"WAVECORNFIREWORKS");
}

void WaveCornFireworks::local_createWave() {}
