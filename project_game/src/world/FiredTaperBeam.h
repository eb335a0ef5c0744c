#pragma once
// What an enemy needs of the tapered beam it fires, which the projectiles
// area builds: the launch from a source object at a point along an angle,
// opening to a spread, living 1 / rate seconds with the fade fraction at
// each end, run on every side alike.

#include "base/V3.h"

class QelBase;

class FiredTaperBeam {
 public:
  virtual ~FiredTaperBeam() = default;
  virtual void launch(QelBase* newAnchor, V3 at, float angle, float newSpread, double newRate,
                      double newFadeFraction) = 0;
};
