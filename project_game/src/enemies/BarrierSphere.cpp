#include "enemies/BarrierSphere.h"

#include "enemies/ObstacleRules.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "object/ServerScope.h"
#include "rpc/BarrierSphereRPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BarrierSphere, DamageStageObstacle, QEL_FACTORY(BarrierSphere));

namespace BarrierSphereLocal {

// Debris type 7: each piece a nut, a screw or a panel.
constexpr int kMixedDebris = 7;

}  // namespace BarrierSphereLocal

BarrierSphere::BarrierSphere() {
  baseSkinIndex = 0;
  useStageSheet(u"barrierSphere");
  impactPitchOffset = -0.4f;
  baseHealth = 6000;
  points = 25000;
  dropChance[DROP_POWERUP] = 0.5f;
  dropCount[DROP_POWERUP] = 1;
}

void BarrierSphere::onDamageStageChanged() {
  ServerScope server;
  if (server.bActive) return;
  GameWorld* GC = currentGameController();
  if (GC && GC->effectLayer) {
    if (EffectHooks::detail() >= 1)
      GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 10,
                                                  position, 0.0f, EffectRules::kTwoPi, 200.0f, 400.0f, 0.5f, 1.0f,
                                                  1.0 / 3.0));
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::debris, BarrierSphereLocal::kMixedDebris, 6, position,
                                                EffectRules::kPi / 2.0f, 1.5f * EffectRules::kPi, 100.0f, 300.0f,
                                                0.75f, 1.0f, true, 1.0, 0.0));
  }
  ObstacleRules::playAt(u"impactMetal1", position, -0.25f, -0.25f);
}

void BarrierSphere::local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  DamageStageObstacle::local_construct(linked, healthFactor, newScale, arc, offset);
  ObstacleRules::addHitSphere(*this, kSphereOffset, kSphereRadius);
}

void BarrierSphere::construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  RPC_BarrierSphere_construct::call(this, linked, healthFactor, newScale, arc, offset);
}
