#pragma once
// Wave 71 of the chapter played from its level document, a class of its own.
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "waves/WaveEditorLevel.h"

class WaveEditorLevelMusic : public WaveEditorLevel {
  QEL_DECLARE_CLASS(WaveEditorLevelMusic)

 public:
  void local_createWave() override;
};
