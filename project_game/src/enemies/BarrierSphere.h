#pragma once
// The round barrier: three looks from the sheet "barrierSphere", 6000 health
// on planet 0, 25000 points, a weapon power-up in two deaths, one hit sphere
// of radius 22 just below its centre, and sparks, debris and a metal clang
// at every change of look.

#include "enemies/DamageStageObstacle.h"

class BarrierSphere : public DamageStageObstacle {
  QEL_DECLARE_CLASS(BarrierSphere)

 public:
  static constexpr float kSphereRadius = 22.0f;
  static constexpr V3 kSphereOffset{0.0f, -4.0f, 0.0f};

  // The stage sheet (fatal with fewer than three skins) and the sphere's values.
  BarrierSphere();

  // Off the server: sparks at detail 1 or more, debris and "impactMetal1".
  void onDamageStageChanged() override;
  // The obstacle's construction, then the hit sphere.
  void local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) override;

  // Sends RPC_BarrierSphere_construct, which runs on every side.
  void construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset);
};
