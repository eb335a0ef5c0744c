/*
 * Adds three things to the base saucer: its own row of the kinds' table, a two-bolt attack and a
 * passenger left behind at death. The constructor applies the row, and local_construct takes the
 * health from the same row after the base step. An attack creates its bolts on whichever side runs
 * it, while the passenger is made only where the client scope is inactive.
 */
#include "enemies/UfoSaucerZapper.h"

#include "enemies/MorblingEnemy.h"
#include "enemies/ObstacleRules.h"
#include "object/ClientScope.h"
#include "object/ReplicationRole.h"
#include "world/CreateByClass.h"
#include "world/FiredDoubleBolt.h"
#include "world/GameWorld.h"
#include "rpc/UfoSaucerZapperRPCTable.h"

QEL_REGISTER_CLASS(UfoSaucerZapper, Enemy, QEL_FACTORY(UfoSaucerZapper));

UfoSaucerZapper::UfoSaucerZapper() { applyKind(kinds[KIND_ZAPPER]); }

UfoSaucerZapper::~UfoSaucerZapper() = default;

void UfoSaucerZapper::local_construct() {
  UfoSaucer::local_construct();
  // Set after the base construct step, so that this kind's health is the one that stays.
  setKindHealth(kinds[KIND_ZAPPER]);
}

void UfoSaucerZapper::local_onKilled(GameObject* killer) {
  UfoSaucer::local_onKilled(killer);
  ClientScope client;
  if (client.bActive) return;
  auto* passenger = new MorblingEnemy();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(passenger);
  passenger->construct();
  handOver(*passenger);
  sendOff(*passenger);
}

void UfoSaucerZapper::local_attack(V3 at, int32_t attackType) {
  if (attackType != 0) return;
  GameWorld* controller = currentGameController();
  // The direction points up the field, so half a turn more is down: from pi/2 the bolts leave at
  // 3pi/2 - 0.19635 and 3pi/2 + 0.19635.
  const float down = (controller ? controller->backgroundDirection.value : InterpolatedValue::HALF_PI) +
                     InterpolatedValue::PI;
  // Grows with the camera distance: 150 at 1, 300 at 2.
  const float speed = kBoltSpeed * (controller ? controller->cameraDistance : 1.0f);
  for (int i = 0; i < 2; ++i) {
    auto* bolt = createByClass<FiredDoubleBolt>(GameClass::BulletBoltDouble1);
    if (!bolt) continue;
    auto* object = dynamic_cast<QelBase*>(bolt);
    if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
    bolt->launchDouble(at, down - kForkHalfAngle + float(i) * kForkStep, speed, kBoltScale, kBoltColour,
                       kBoltFrontColour);
    object->sendNetPostReplicate();
    object->sendNetPostReplicateLate();
    if (controller && controller->enemyBulletLayer) {
      controller->enemyBulletLayer->sendAddChild(object);
      // Launched inside the layers' tick, after the shots have ticked, while
      // a client's copy arrives before its own tick: the server's copy makes
      // that frame's step at once.
      controller->tickAddedInLayerTick(object, this);
    }
  }
  ObstacleRules::playAt(u"zap4", at, 0.0f, 0.0f);
}

void UfoSaucerZapper::construct() { RPC_UfoSaucerZapper_construct::call(this); }
