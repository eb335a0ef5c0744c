#include "waves/WaveBossHenperor.h"

QEL_REGISTER_CLASS(WaveBossHenperor, Wave, QEL_FACTORY(WaveBossHenperor));

WaveBossHenperor::WaveBossHenperor() {
  titleTextId = textKey(u"WAVEBOSSHENPEROR");
}

void WaveBossHenperor::local_createWave() {}
