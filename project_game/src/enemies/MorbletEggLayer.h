#pragma once
// The Morblet that drops two eggs side by side instead of one, a little
// tougher and worth more than the plain one.

#include "base/V3.h"
#include "enemies/Morblet.h"

class MorbletEggLayer : public Morblet {
  QEL_DECLARE_CLASS(MorbletEggLayer)

 public:
  // The Morblet's, its hit sounds a little lower, attacking every 5 to 50 s;
  // health 125 and points 1500, growing by 125 and 150 per planet.
  MorbletEggLayer();
  ~MorbletEggLayer() override;

  // Two eggs 20 x bodyScale apart across the drop direction, at one speed
  // drawn from the synchronised generator, on every side alike.
  void local_attack(V3 at, int32_t attackType) override;
};
