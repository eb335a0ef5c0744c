#pragma once
// The wave titled "Three-Stroke Engine".
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave3DescendingGroups : public Wave {
  QEL_DECLARE_CLASS(Wave3DescendingGroups)

 public:
  Wave3DescendingGroups();
  void local_createWave() override;
};
