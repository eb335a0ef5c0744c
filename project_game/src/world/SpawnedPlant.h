#pragma once
// What a cave plant needs of the fruit it scatters, which the pick-ups area
// builds: the spawn from a point along an angle for a distance in a colour,
// run on every side alike.

#include "base/UString.h"
#include "base/V3.h"

class SpawnedPlant {
 public:
  virtual ~SpawnedPlant() = default;
  virtual void spawn(V3 point, float angle, float distance, UColor colour) = 0;
};
