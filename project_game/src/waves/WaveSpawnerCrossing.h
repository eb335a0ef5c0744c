#pragma once
// The wave titled "Visitors From Another Dimension": sixteen spawner pods,
// one every 3 s, cross the field on drawn straight lines from beyond one side
// to beyond the other, by turns right to left and left to right, each letting
// out a morbling, two eggs holding an egg layer and a morbling on its way.
// A safe-zone ring marks the bottom of the logical screen.

#include "world/Wave.h"

class WaveSpawnerCrossing : public Wave {
  QEL_DECLARE_CLASS(WaveSpawnerCrossing)

 public:
  WaveSpawnerCrossing();
  void local_setup() override;
  void local_createWave() override;
};
