#pragma once
// What an enemy needs of the floating coin it sheds, which the pick-ups area
// builds: the spawn of a coin of a value at a point with a velocity, run on
// every side alike.

#include <cstdint>

#include "base/V3.h"

class ShedCoin {
 public:
  virtual ~ShedCoin() = default;
  virtual void spawn(int32_t type, V3 point, V3 newVelocity) = 0;
};
