#include "waves/Wave360GridRipple.h"

QEL_REGISTER_CLASS(Wave360GridRipple, Wave, QEL_FACTORY(Wave360GridRipple));

Wave360GridRipple::Wave360GridRipple() {
  titleTextId = textKey(u"WAVE360GRIDRIPPLE");
}

void Wave360GridRipple::local_createWave() {}
