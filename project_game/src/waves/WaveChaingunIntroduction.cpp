#include "waves/WaveChaingunIntroduction.h"

QEL_REGISTER_CLASS(WaveChaingunIntroduction, Wave, QEL_FACTORY(WaveChaingunIntroduction));

WaveChaingunIntroduction::WaveChaingunIntroduction() {
  titleTextId = textKey(u"WAVECHAINGUNINTRODUCTION");
}

void WaveChaingunIntroduction::local_createWave() {}
