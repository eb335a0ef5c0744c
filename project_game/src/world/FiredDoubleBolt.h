#pragma once
// What an enemy needs of the two-layer energy bolt it fires, which the
// projectiles area builds: the launch from a point along an angle at a speed,
// drawn at a scale in a back and a front colour, run on every side alike.

#include "base/UString.h"
#include "base/V3.h"

class FiredDoubleBolt {
 public:
  virtual ~FiredDoubleBolt() = default;
  virtual void launchDouble(V3 position, float angle, float newSpeed, float newScale, UColor colour,
                            UColor frontColour) = 0;
};
