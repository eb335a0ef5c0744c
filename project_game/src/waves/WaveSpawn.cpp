/*
 * Carries out the steps that the header's templates string together, each as a short forwarding
 * call on the object, container or navigator it is given. Role, controller and random source are
 * looked up afresh on each call, so nothing is held here between waves or sessions.
 */
#include "waves/WaveSpawn.h"

#include "object/QelBase.h"
#include "object/ReplicationRole.h"
#include "world/GameWorld.h"
#include "world/GameObject.h"
#include "nav/NavKill.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"

void WaveSpawn::registerNew(QelBase* object) {
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object, 0);
}

void WaveSpawn::postReplicate(QelBase* object) {
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
}

void WaveSpawn::addTo(QelBase* container, QelBase* object) { container->sendAddChild(object); }

void WaveSpawn::startOn(Navigator* navigator, NavCommand* command) { navigator->startCommand(command); }

QelBase* WaveSpawn::enemyContainer() {
  GameWorld* GC = currentGameController();
  return GC ? GC->enemyLayer : nullptr;
}

QelBase* WaveSpawn::pathContainer() {
  GameWorld* GC = currentGameController();
  return GC ? GC->enemyLayerBack : nullptr;
}

NavKill* WaveSpawn::removalOn(Navigator* navigator) {
  auto* kill = new NavKill;
  registerNew(kill);
  startOn(navigator, kill);
  return kill;
}

float WaveSpawn::drawF(float range) { return THEROLE ? THEROLE->netRandom.getF(range) : 0.0f; }

int32_t WaveSpawn::drawI(int32_t range) {
  // The range is tested before the cast, since a negative one would turn into a huge unsigned
  // number.
  return THEROLE && range > 0 ? int32_t(THEROLE->netRandom.getI(uint32_t(range))) : 0;
}
