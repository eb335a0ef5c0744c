#include "enemies/ChaingunTurret.h"

QEL_REGISTER_CLASS(ChaingunTurret, Enemy, QEL_FACTORY(ChaingunTurret));

void ChaingunTurret::local_construct(double newInitialDelay, double newAcquireTargetDelay, double newInterBurstDelay,
                                     int32_t newBurstCount, float newInitialHeading) {
  Enemy::local_construct();
  initialDelay = newInitialDelay;
  acquireTargetDelay = newAcquireTargetDelay;
  interBurstDelay = newInterBurstDelay;
  turretBurstCount = newBurstCount;
  initialHeading = newInitialHeading;
}

void ChaingunTurret::construct(int32_t newBurstCount, float newInitialHeading, double newInitialDelay,
                               double newAcquireTargetDelay, double newInterBurstDelay) {
  RPC_ChaingunTurret_construct::call(this, newInitialDelay, newAcquireTargetDelay, newInterBurstDelay, newBurstCount,
                                     newInitialHeading);
}
