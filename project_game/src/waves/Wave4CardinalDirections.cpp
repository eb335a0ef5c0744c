#include "waves/Wave4CardinalDirections.h"

QEL_REGISTER_CLASS(Wave4CardinalDirections, Wave, QEL_FACTORY(Wave4CardinalDirections));

Wave4CardinalDirections::Wave4CardinalDirections() {
  titleTextId = textKey(u"WAVE4CARDINALDIRECTIONS");
}

void Wave4CardinalDirections::local_createWave() {}
