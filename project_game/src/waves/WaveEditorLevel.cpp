#include "waves/WaveEditorLevel.h"

QEL_REGISTER_CLASS(WaveEditorLevel, Wave, QEL_FACTORY(WaveEditorLevel));

void WaveEditorLevel::local_createWave() {}
