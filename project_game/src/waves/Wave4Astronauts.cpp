#include "waves/Wave4Astronauts.h"

QEL_REGISTER_CLASS(Wave4Astronauts, Wave, QEL_FACTORY(Wave4Astronauts));

Wave4Astronauts::Wave4Astronauts() {
  titleTextId = textKey(u"WAVE4ASTRONAUTS");
}

void Wave4Astronauts::local_createWave() {}
