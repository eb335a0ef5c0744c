#pragma once
// What an enemy needs of the energy bolt it fires, which the projectiles area
// builds: the launch from a point along an angle at a speed, drawn at a scale
// in a colour, run on every side alike.

#include "base/UString.h"
#include "base/V3.h"

class FiredBolt {
 public:
  virtual ~FiredBolt() = default;
  virtual void launch(V3 position, float angle, float newSpeed, float newScale, UColor colour) = 0;
};
