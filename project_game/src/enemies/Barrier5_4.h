#pragma once
// Barrier kind 4: the body "barrier5:4", 2000 health on planet 0, 12000
// points, the LEDs at full scale.

#include "enemies/Barrier5.h"

class Barrier5_4 : public Barrier5 {
  QEL_DECLARE_CLASS(Barrier5_4)

 public:
  // The hit spheres, in the order they are added.
  static constexpr Sphere kSpheres[3] = {{0, 0, 20}, {-22, 0, 16}, {22, 0, 16}};

  Barrier5_4();

  // The barrier's construction, then its three hit spheres.
  void local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) override;
  // Sends RPC_Barrier5_4_construct, which runs on every side.
  void construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset);
};
