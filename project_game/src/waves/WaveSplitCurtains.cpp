#include "waves/WaveSplitCurtains.h"

#include "waves/Wave4CyclicGroups.h"

QEL_REGISTER_CLASS(WaveSplitCurtains, Wave, QEL_FACTORY(WaveSplitCurtains));

WaveSplitCurtains::WaveSplitCurtains() {
  titleTextId = textKey(u"WAVESPLITCURTAINS");
  bCleanSweepBonus = true;
}

void WaveSplitCurtains::local_createWave() {}

void WaveSplitCurtains::local_setup() { Wave4CyclicGroups::setupZoomByVariant(*this); }
