#include "waves/WaveBlackHoles.h"

#include "waves/Wave4CyclicGroups.h"

QEL_REGISTER_CLASS(WaveBlackHoles, Wave, QEL_FACTORY(WaveBlackHoles));

WaveBlackHoles::WaveBlackHoles() {
  titleTextId = textKey(u"WAVEBLACKHOLES");
}

void WaveBlackHoles::local_createWave() {}

void WaveBlackHoles::local_setup() { Wave4CyclicGroups::setupZoomByVariant(*this); }
