/*
 * Keeps waiting enemies under a container object outside the generator's child list and moves them
 * into that list in timed batches. local_construct must run first, since it makes the container;
 * until then added members and ticks are dropped with a warning. After that local_addMember fills
 * the reserve, and tick counts it for the wave, releases from it where no client scope is active,
 * and hands over to the group's tick. EnemyReserve also serves EnemyGeneratorN, which releases by
 * free places instead of by time.
 */
#include "enemies/EnemyGenerator.h"

#include "base/GameRandom.h"
#include "base/Logger.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelBaseRPC.h"
#include "object/ReplicationRole.h"
#include "world/GameWorld.h"
#include "rpc/EnemyGeneratorRPCTable.h"

QEL_REGISTER_CLASS(EnemyGenerator, EnemyGroup, QEL_FACTORY(EnemyGenerator));

EnemyReserve::~EnemyReserve() {
  QelBase* own = link.get();
  // Cleared before the release, so the link never names an object that has been let go.
  link.set(nullptr);
  if (own) own->release();
}

void EnemyReserve::create() {
  // A repeated construct starts with an empty container: members waiting in the old one are not
  // carried over.
  if (QelBase* old = link.get()) {
    link.set(nullptr);
    old->release();
  }
  auto* container = new QelBase();
  holder.addChild(container);
  link.set(container);
  if (ReplicationRole::current) ReplicationRole::current->registerObject(container);
}

void EnemyReserve::add(Enemy* enemy) {
  QelBase* container = link.get();
  // Tested before the null check below, so the warning has to cope with a null enemy and logs 0
  // for it.
  if (!container) {
    QEL_LOG(u"Warning: enemy %d added to generator %d before its construct; dropped.", enemy ? enemy->objectUID : 0,
            generator->objectUID);
    return;
  }
  if (!enemy) return;
  // An enemy with a parent would end up in two child lists, and the generator itself would close a
  // loop in the tree. Without a current role the call is ignored silently.
  if (enemy->pParent || enemy == generator) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a generator's member that has a parent");
    return;
  }
  container->addChild(enemy);
  enemy->ownerGroup.set(generator);
  enemy->makeHarmless(true);
}

bool EnemyReserve::releaseOne() {
  QelBase* container = link.get();
  if (!container || !container->pFirstChild) return false;
  auto* enemy = static_cast<QelBase*>(container->pFirstChild);
  // Removed before it is added, so the enemy is never a child of two objects. Its ownerGroup was
  // already set by add, so a release needs no new link.
  container->sendRemoveChild(enemy);
  if (auto* object = dynamic_cast<GameObject*>(enemy)) object->makeHarmless(false);
  generator->sendAddChild(enemy);
  return true;
}

void EnemyReserve::setHarmless(bool harmless) {
  if (QelBase* container = link.get())
    for (ChildIterator it(container); !it.bAtEnd; it.step())
      if (auto* object = dynamic_cast<GameObject*>(it.get<QelBase>())) object->makeHarmless(harmless);
}

void EnemyReserve::serialize(Packet& packet) {
  QelBase* container = link.get();
  packet.doPointer2(&container);
  // A failed read returns before the link is touched, so the previous container stays in place.
  if (packet.isWriting() || packet.hasError()) return;
  link.set(container);
  // A peer that joins late gets the container as a copy without a parent:
  // it goes under the holder, as the container made here does.
  if (container && !container->pParent && container->getClass() == QelBase::staticClass())
    holder.addChild(container);
}

void EnemyReserve::countForWave(bool bAsOptional) const {
  // The reserve counts as one however many wait: twelve waiting enemies raise the count by 1.
  if (hasMember())
    if (GameWorld* GC = currentGameController()) ++(bAsOptional ? GC->optionalEnemyCount : GC->requiredEnemyCount);
}

bool EnemyReserve::missing(const char16_t* className) {
  if (link.get()) return false;
  if (!bMissingLogged)
    QEL_LOG(u"Warning: %s %d ticked before its construct; its ticks are dropped.", className, generator->objectUID);
  bMissingLogged = true;
  return true;
}

void EnemyGenerator::tick(double time, double delta) {
  if (reserveContainer.missing(u"EnemyGenerator")) return;
  // Counted before any release, so the reserve still counts on the tick that empties it.
  reserveContainer.countForWave();
  {
    ClientScope client;
    if (!client.bActive) {
      spawnTimer -= delta;
      // A forced release needs an empty child list, so a dead member still in it holds the release
      // back. Either cause goes through releaseBatch and so restarts the timer.
      if (spawnTimer <= 0.0 || (bForceSpawnIfEmpty && !pFirstChild)) releaseBatch();
    }
  }
  EnemyGroup::tick(time, delta);
}

void EnemyGenerator::releaseBatch() {
  // With batchCount 3 and two waiting, two come out and the failed third call ends the loop.
  for (int32_t i = 0; i < batchCount && reserveContainer.releaseOne(); ++i) {
  }
  // A draw of 16384 gives u = 0.25, so separations of 2 and 6 set the timer to 3. The timer is
  // assigned, not added to, so time overshot before the release is not carried over.
  const double u = double(gameRandomNext()) / 65536.0;
  spawnTimer = separationDelayMin + u * (separationDelayMax - separationDelayMin);
}

void EnemyGenerator::netSerializeState(Packet& packet) {
  // The timing fields stay out of the packet; tick reads them only where no client scope is
  // active.
  Enemy::netSerializeState(packet);
  reserveContainer.serialize(packet);
}

void EnemyGenerator::setHarmless(bool harmless) {
  EnemyGroup::setHarmless(harmless);
  reserveContainer.setHarmless(harmless);
}

// Counting the reserve here keeps EnemyGroup::tick from marking the generator dead between two
// batches.
bool EnemyGenerator::isEmpty() { return !pFirstChild && !reserveContainer.hasMember(); }

void EnemyGenerator::local_addMember(Enemy* enemy) { reserveContainer.add(enemy); }

void EnemyGenerator::local_construct(double initialDelay, double newSeparationDelayMin, double newSeparationDelayMax,
                                     int32_t newBatchCount, bool bNewForceSpawnIfEmpty) {
  Enemy::local_construct();
  spawnTimer = initialDelay;
  separationDelayMin = newSeparationDelayMin;
  separationDelayMax = newSeparationDelayMax;
  batchCount = newBatchCount;
  bForceSpawnIfEmpty = bNewForceSpawnIfEmpty;
  reserveContainer.create();
}

void EnemyGenerator::construct(const Construction& values) {
  RPC_EnemyGenerator_construct::call(this, values.initialDelay, values.separationDelayMin, values.separationDelayMax,
                                     values.batchCount, values.bForceSpawnIfEmpty);
}

void EnemyGenerator::addMember(Enemy* enemy) { RPC_EnemyGenerator_addMember::call(this, enemy); }

bool EnemyReserve::memberOfCall(QelBase* object, Enemy*& member) {
  member = dynamic_cast<Enemy*>(object);
  // A null object passes with a null member, which add then ignores; only a real object of another
  // class is refused.
  if (!object || member) return true;
  if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a generator's member that is no enemy");
  return false;
}

void local_EnemyGenerator_addMember(EnemyGenerator* target, QelBase* enemy) {
  Enemy* member = nullptr;
  if (EnemyReserve::memberOfCall(enemy, member)) target->local_addMember(member);
}
