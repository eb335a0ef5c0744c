#include "waves/Wave2Chainguns.h"

QEL_REGISTER_CLASS(Wave2Chainguns, Wave, QEL_FACTORY(Wave2Chainguns));

Wave2Chainguns::Wave2Chainguns() {
  titleTextId = textKey(u"WAVE2CHAINGUNS");
}

void Wave2Chainguns::local_createWave() {}
