#pragma once
// What an enemy needs of the egg it lays, which the projectiles area builds:
// the launch from a point along an angle at a speed, drawn at a scale from
// the creatures' skins (bEvenSkin) or the craft's, run on every side alike.

#include "base/V3.h"

class LaidEgg {
 public:
  virtual ~LaidEgg() = default;
  virtual void launch(V3 at, float angle, float speed, float scale, bool bEvenSkin) = 0;
};
