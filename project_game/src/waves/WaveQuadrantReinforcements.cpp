#include "waves/WaveQuadrantReinforcements.h"

QEL_REGISTER_CLASS(WaveQuadrantReinforcements, Wave, QEL_FACTORY(WaveQuadrantReinforcements));

WaveQuadrantReinforcements::WaveQuadrantReinforcements() {
  titleTextId = textKey(u"WAVEQUADRANTREINFORCEMENTS");
}

void WaveQuadrantReinforcements::local_createWave() {}
