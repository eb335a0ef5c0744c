/*
 * Registers a bolt before launching it, and layers it last.
 */
#include "enemies/EnemyBolt.h"

#include "object/ReplicationRole.h"
#include "world/CreateByClass.h"
#include "world/FiredBolt.h"
#include "world/GameWorld.h"

QelBase* EnemyBolt::fire(const QelBase* from, const GameClass::Id& boltClass, V3 at, float angle, float speed,
                         float scale, UColor colour) {
  auto* bolt = createByClass<FiredBolt>(boltClass);
  // A null bolt casts to null, so the one test below also covers a class that makes nothing.
  auto* object = dynamic_cast<QelBase*>(bolt);
  if (!object) return nullptr;
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
  bolt->launch(at, angle, speed, scale, colour);
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  GameWorld* GC = currentGameController();
  // Without the layer the bolt is still returned, launched but in no layer.
  if (GC && GC->enemyBulletLayer) {
    GC->enemyBulletLayer->sendAddChild(object);
    GC->tickAddedInLayerTick(object, from);
  }
  return object;
}
