#include "waves/WaveConcentricTriangles.h"

QEL_REGISTER_CLASS(WaveConcentricTriangles, Wave, QEL_FACTORY(WaveConcentricTriangles));

WaveConcentricTriangles::WaveConcentricTriangles() {
  titleTextId = textKey(u"WAVECONCENTRICTRIANGLES");
}

void WaveConcentricTriangles::local_createWave() {}
