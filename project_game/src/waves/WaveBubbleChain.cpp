#include "waves/WaveBubbleChain.h"

QEL_REGISTER_CLASS(WaveBubbleChain, Wave, QEL_FACTORY(WaveBubbleChain));

WaveBubbleChain::WaveBubbleChain() {
  titleTextId = textKey(u"WAVEBUBBLECHAIN");
}

void WaveBubbleChain::local_createWave() {}
