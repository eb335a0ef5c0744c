#pragma once
// Barrier kind 1: the body "barrier5:1", 1000 health on planet 0, 12000
// points, the LEDs at 0.75 of its scale.

#include "enemies/Barrier5.h"

class Barrier5_1 : public Barrier5 {
  QEL_DECLARE_CLASS(Barrier5_1)

 public:
  // The hit spheres, in the order they are added.
  static constexpr Sphere kSpheres[3] = {{0, 2, 16}, {-22, 0, 12}, {22, 0, 12}};

  Barrier5_1();

  // The barrier's construction, then its three hit spheres.
  void local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) override;

  // Sends RPC_Barrier5_1_construct, which runs on every side.
  void construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset);
};
