#include "waves/Wave4Chainguns.h"

QEL_REGISTER_CLASS(Wave4Chainguns, Wave, QEL_FACTORY(Wave4Chainguns));

Wave4Chainguns::Wave4Chainguns() {
  titleTextId = textKey(u"WAVE4CHAINGUNS");
}

void Wave4Chainguns::local_createWave() {}
