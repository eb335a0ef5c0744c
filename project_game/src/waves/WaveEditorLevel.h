#pragma once
// The waves of a chapter played from its level document: the content comes from the
// document and the wave index, so the class stores no title.
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class WaveEditorLevel : public Wave {
  QEL_DECLARE_CLASS(WaveEditorLevel)

 public:
  void local_createWave() override;
};
