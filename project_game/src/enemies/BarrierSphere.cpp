/*
 * Sets up a round obstacle on top of DamageStageObstacle, adding its own values, one hit sphere
 * and the effect for a change of damage stage.
 */
#include "enemies/BarrierSphere.h"

#include "enemies/ObstacleRules.h"
#include "rpc/BarrierSphereRPCTable.h"

QEL_REGISTER_CLASS(BarrierSphere, DamageStageObstacle, QEL_FACTORY(BarrierSphere));

BarrierSphere::BarrierSphere() {
  baseSkinIndex = 0;
  useStageSheet(u"barrierSphere");
  impactPitchOffset = -0.4f;
  baseHealth = 6000;
  points = 25000;
  dropChance[DROP_POWERUP] = 0.5f;
  dropCount[DROP_POWERUP] = 1;
}

void BarrierSphere::onDamageStageChanged() { ObstacleRules::showMetalCrack(*this); }

void BarrierSphere::local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  DamageStageObstacle::local_construct(linked, healthFactor, newScale, arc, offset);
  // With offset -4 and radius 22 the sphere spans y from -26 to 18 in the barrier's own frame.
  ObstacleRules::addHitSphere(*this, kSphereOffset, kSphereRadius);
}

void BarrierSphere::construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  RPC_BarrierSphere_construct::call(this, linked, healthFactor, newScale, arc, offset);
}
