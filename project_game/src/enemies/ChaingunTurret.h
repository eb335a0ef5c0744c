#pragma once
// A first form of the chaingun turret: a plain enemy whose construct call
// carries the turret's timing, burst and heading, which it keeps; nothing
// more yet.

#include <cstdint>

#include "enemies/Enemy.h"

class ChaingunTurret : public Enemy {
  QEL_DECLARE_CLASS(ChaingunTurret)

 public:
  // The enemy's construction, and the values kept.
  void local_construct(double newInitialDelay, double newAcquireTargetDelay, double newInterBurstDelay,
                       int32_t newBurstCount, float newInitialHeading);
  // The sender: runs on every side.
  void construct(int32_t newBurstCount, float newInitialHeading, double newInitialDelay, double newAcquireTargetDelay,
                 double newInterBurstDelay);

  double initialDelay = 0.0;
  double acquireTargetDelay = 0.0;
  double interBurstDelay = 0.0;
  int32_t turretBurstCount = 0;
  float initialHeading = 0.0f;
};

#include "rpc/ChaingunTurretRPCTable.h"
