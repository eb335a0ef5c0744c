#include "waves/WaveClassic2x2D.h"

#include "waves/Wave4CyclicGroups.h"

QEL_REGISTER_CLASS(WaveClassic2x2D, Wave, QEL_FACTORY(WaveClassic2x2D));

WaveClassic2x2D::WaveClassic2x2D() {
  titleTextId = textKey(u"WAVECLASSIC2X2D");
}

void WaveClassic2x2D::local_createWave() {}

void WaveClassic2x2D::local_setup() { Wave4CyclicGroups::setupZoomByVariant(*this); }
