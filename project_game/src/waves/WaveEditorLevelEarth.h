#pragma once
// The waves 100 to 109, played from the last chapter's level document, one variant each.
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "waves/WaveEditorLevel.h"

class WaveEditorLevelEarth : public WaveEditorLevel {
  QEL_DECLARE_CLASS(WaveEditorLevelEarth)

 public:
  void local_createWave() override;
};
