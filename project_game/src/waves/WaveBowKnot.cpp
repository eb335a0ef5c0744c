#include "waves/WaveBowKnot.h"

#include "waves/Wave4CyclicGroups.h"

QEL_REGISTER_CLASS(WaveBowKnot, Wave, QEL_FACTORY(WaveBowKnot));

WaveBowKnot::WaveBowKnot() {
  titleTextId = textKey(u"WAVEBOWKNOT");
}

void WaveBowKnot::local_createWave() {}

void WaveBowKnot::local_setup() { Wave4CyclicGroups::setupZoomByVariant(*this); }
