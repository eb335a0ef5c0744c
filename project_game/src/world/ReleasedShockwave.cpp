/*
 * Makes a shockwave through the class registry and hands it to the layer of player bullets, or
 * releases it when it cannot be placed there.
 */
#include "world/ReleasedShockwave.h"

#include "object/ReplicationRole.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"

void ReleasedShockwave::spawn(PlayerInfo* owner, V3 at, float radius, int32_t startDamage, int32_t endDamage,
                              int32_t damageTypes, float rate) {
  QelBase* object = createObjectOfClass(GameClass::Shockwave);
  auto* wave = dynamic_cast<ReleasedShockwave*>(object);
  if (!wave) {
    // An object of another type leaves wave null, so the release has to go through object.
    if (object) object->release();
    return;
  }
  // Registration precedes construct and both notifications; with no current role it is skipped.
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
  wave->construct(owner, at, radius, startDamage, endDamage, damageTypes, rate);
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  GameWorld* controller = currentGameController();
  if (!controller || !controller->playerBulletLayer) {
    object->release();
    return;
  }
  controller->playerBulletLayer->sendAddChild(object);
  if (controller->bTickingLayers && ReplicationRole::current && ReplicationRole::current->isServer())
    wave->stepInThisFrame(controller->timeStep);
}
