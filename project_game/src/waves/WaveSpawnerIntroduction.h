#pragma once
// The wave titled "Interdimensional Portals": a spawner pod comes down to
// the centre, spinning once it is there, and lets out 120 morblets and
// morblings, 40 at a time, each flying out to a knot of one of two waving
// 5 x 4 formation grids left and right of the centre, which fill as mirror
// images and hold their enemies glued.

#include "world/Wave.h"

class WaveSpawnerIntroduction : public Wave {
  QEL_DECLARE_CLASS(WaveSpawnerIntroduction)

 public:
  WaveSpawnerIntroduction();
  void local_createWave() override;
};
