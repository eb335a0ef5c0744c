#include "waves/WaveMarchingU.h"

QEL_REGISTER_CLASS(WaveMarchingU, Wave, QEL_FACTORY(WaveMarchingU));

WaveMarchingU::WaveMarchingU() {
  titleTextId = textKey(u"WAVEMARCHINGU");
}

void WaveMarchingU::local_createWave() {}
