#pragma once
// Barrier kind 3: the body "barrier5:3", 1000 health on planet 0, 10000
// points, the LEDs at full scale.

#include "enemies/Barrier5.h"

class Barrier5_3 : public Barrier5 {
  QEL_DECLARE_CLASS(Barrier5_3)

 public:
  // The hit spheres, in the order they are added.
  static constexpr Sphere kSpheres[3] = {{0, 0, 12}, {-22, 0, 12}, {22, 0, 12}};

  Barrier5_3();

  // The barrier's construction, then its three hit spheres.
  void local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) override;

  // Sends RPC_Barrier5_3_construct, which runs on every side.
  void construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset);
};
