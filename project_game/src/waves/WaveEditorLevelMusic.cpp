#include "waves/WaveEditorLevelMusic.h"

QEL_REGISTER_CLASS(WaveEditorLevelMusic, WaveEditorLevel, QEL_FACTORY(WaveEditorLevelMusic));

void WaveEditorLevelMusic::local_createWave() {}
