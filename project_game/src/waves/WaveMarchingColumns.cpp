#include "waves/WaveMarchingColumns.h"

QEL_REGISTER_CLASS(WaveMarchingColumns, Wave, QEL_FACTORY(WaveMarchingColumns));

WaveMarchingColumns::WaveMarchingColumns() {
  titleTextId = textKey(u"WAVEMARCHINGCOLUMNS");
}

void WaveMarchingColumns::local_createWave() {}
