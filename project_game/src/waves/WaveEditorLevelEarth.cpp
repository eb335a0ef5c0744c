#include "waves/WaveEditorLevelEarth.h"

QEL_REGISTER_CLASS(WaveEditorLevelEarth, WaveEditorLevel, QEL_FACTORY(WaveEditorLevelEarth));

void WaveEditorLevelEarth::local_createWave() {}
