#include "waves/Wave4CyclicGroups.h"

QEL_REGISTER_CLASS(Wave4CyclicGroups, Wave, QEL_FACTORY(Wave4CyclicGroups));

Wave4CyclicGroups::Wave4CyclicGroups() {
  titleTextId = textKey(u"WAVE4CYCLICGROUPS");
}

void Wave4CyclicGroups::local_createWave() {}

void Wave4CyclicGroups::local_setup() { setupZoomByVariant(*this); }

void Wave4CyclicGroups::setupZoomByVariant(Wave& wave) {
  wave.Wave::local_setup();
  wave.zoom = wave.variant == 0 ? ZOOM_FIRST_VARIANT : ZOOM_LATER_VARIANTS;
}
