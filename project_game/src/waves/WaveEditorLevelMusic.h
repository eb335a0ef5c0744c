#pragma once
// Wave 71, the storm chapter's second wave played from its level document: a
// level wave whose build switches from the chapter's opening track to the
// planet's own music.

#include "waves/WaveEditorLevel.h"

class WaveEditorLevelMusic : public WaveEditorLevel {
  QEL_DECLARE_CLASS(WaveEditorLevelMusic)

 public:
  // The planet's music on every side (the build runs on each).
  void local_createWave() override;
};
