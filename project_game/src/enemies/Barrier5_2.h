#pragma once
// Barrier kind 2: the body "barrier5:2", 2000 health on planet 0, 15000
// points, the LEDs at 0.75 of its scale.

#include "enemies/Barrier5.h"

class Barrier5_2 : public Barrier5 {
  QEL_DECLARE_CLASS(Barrier5_2)

 public:
  Barrier5_2();

  // The barrier's construction, then the hit spheres of Barrier5_1.
  void local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) override;

  // Sends RPC_Barrier5_2_construct, which runs on every side.
  void construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset);
};
