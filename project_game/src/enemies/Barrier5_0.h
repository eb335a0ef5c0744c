#pragma once
// Barrier kind 0: the body "barrier5:0", 500 health on planet 0, 10000
// points, the LEDs at 0.75 of its scale.

#include "enemies/Barrier5.h"

class Barrier5_0 : public Barrier5 {
  QEL_DECLARE_CLASS(Barrier5_0)

 public:
  // The hit spheres, in the order they are added.
  static constexpr Sphere kSpheres[3] = {{0, 2, 12}, {-22, 0, 12}, {22, 0, 12}};

  Barrier5_0();

  // The barrier's construction, then its three hit spheres.
  void local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) override;

  // Sends RPC_Barrier5_0_construct, which runs on every side.
  void construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset);
};
