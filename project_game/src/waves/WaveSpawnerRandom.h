#pragma once
// The wave titled "Spawning Trouble": a spawner pod drops in over the centre
// and wanders from one random point of the field to the next while it lets
// out 32 enemies one at a time in threes, morblets and morblings by turns and
// every eighth a zapper saucer; each flies to a random point of the upper
// field, where the creatures stay and the saucers wander on.

#include "world/Wave.h"

class WaveSpawnerRandom : public Wave {
  QEL_DECLARE_CLASS(WaveSpawnerRandom)

 public:
  WaveSpawnerRandom();
  void local_createWave() override;
};
