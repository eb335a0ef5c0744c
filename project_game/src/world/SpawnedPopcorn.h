#pragma once
// What a corn enemy needs of the popcorn it bursts into, which the pick-ups
// area builds: the spawn of a piece at a point at a drawn scale, run on every
// side alike.

#include "base/V3.h"

class SpawnedPopcorn {
 public:
  virtual ~SpawnedPopcorn() = default;
  virtual void spawn(V3 point, float drawnScale) = 0;
};
