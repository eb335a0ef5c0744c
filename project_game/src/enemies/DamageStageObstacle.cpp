/*
 * Moves a shootable obstacle along its navigator's path and shows its wear with consecutive skins
 * of one sheet. The construct step sets the link, arc and health; each tick then places the body,
 * checks the link and runs the enemy's rules. Damage and kill handlers let the base class act
 * first, so the stage is up to date before impact sounds or explosions are added.
 */
#include "enemies/DamageStageObstacle.h"

#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "gfx/Texture.h"
#include "object/ServerScope.h"
#include "rpc/DamageStageObstacleRPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(DamageStageObstacle, EnemyDamageStage, QEL_FACTORY(DamageStageObstacle));

DamageStageObstacle::DamageStageObstacle() : linkedObject(this) {
  classprop_numDamageStages = kStages;
  pointsPerStage = 0;
  bCountsAsEnemy = false;
  maxDamagePerHit = 500;
  setSkin(nullptr);
}

DamageStageObstacle::~DamageStageObstacle() { linkedObject.set(nullptr); }

void DamageStageObstacle::useStageSheet(const char16_t* sheetName) {
  stageSheetName = sheetName;
  stageTexture = ObstacleRules::requireSheet(sheetName);
  // Asks for the highest skin the stages can reach, so a short sheet fails here and not at a later
  // hit. With baseSkinIndex 3 and 3 stages that is skin 5; both values must therefore be set
  // before this call.
  ObstacleRules::requireSkin(stageTexture, sheetName, baseSkinIndex + classprop_numDamageStages - 1);
}

void DamageStageObstacle::tick(double time, double delta) {
  ObstacleRules::followNavigator(*this, arcAngle, angleOffset, time, delta);
  // An empty link alone cannot tell an obstacle that never had a partner from one whose partner is
  // gone, so bLinked goes along with it.
  if (ObstacleRules::lostLink(*this, bLinked, linkedObject)) {
    vanish();
    bDead = true;
  }
  tickRules(time, delta);
}

void DamageStageObstacle::netSerializeState(Packet& packet) {
  EnemyDamageStage::netSerializeState(packet);
  ObstacleRules::serializeLink(packet, linkedObject, bLinked, arcAngle, angleOffset);
}

void DamageStageObstacle::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyDamageStage::local_onDamaged(attacker, hitPosition, killed);
  ObstacleRules::playImpact(hitPosition, impactPitchOffset);
}

void DamageStageObstacle::local_onKilled(GameObject* killer) {
  EnemyDamageStage::local_onKilled(killer);
  ServerScope server;
  if (server.bActive) return;
  ObstacleRules::addKillSparks(*this);
  // The burst grows with the obstacle: at scale 2 the factors 10 and 75 become 20 and 150.
  const float s = scale.x;
  if (GameWorld* GC = currentGameController(); GC && GC->effectLayer)
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::explosionSkin, 8, position, 10.0f * s, 75.0f * s,
                                                0.0f, EffectRules::kTwoPi, 0.75f * s, 1.5f * s, 0xFFFF8000u,
                                                1.0 / 2.0, 1.0 / 1.5));
  ObstacleRules::playAt(u"explosionMedium", position, 0.0f, 0.0f);
}

void DamageStageObstacle::local_vanish() { ObstacleRules::showVanish(*this); }

void DamageStageObstacle::updateDamageStageSkin() {
  // A plain obstacle has no sheet: it draws nothing.
  if (!stageTexture) return;
  ObstacleRules::showBody(*this, bentSkin,
                          ObstacleRules::requireSkin(stageTexture, stageSheetName ? stageSheetName : u"",
                                                     baseSkinIndex + damageStage),
                          arcAngle);
}

void DamageStageObstacle::local_construct(QelBase* linked, float healthFactor, float newScale, float arc,
                                          float offset) {
  bLinked = ObstacleRules::constructLinked(*this, linkedObject, linked, newScale);
  arcAngle = arc;
  angleOffset = offset;
  // maxHealth has to be known first, because the next step fills the health up to it.
  maxHealth = ObstacleRules::maxHealthFor(baseHealth, healthFactor);
  local_setHealth(maxHealth, -1);
}

void DamageStageObstacle::construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  RPC_DamageStageObstacle_construct::call(this, linked, healthFactor, newScale, arc, offset);
}

void DamageStageObstacle::vanish() { RPC_DamageStageObstacle_vanish::call(this); }
