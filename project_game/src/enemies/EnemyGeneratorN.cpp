/*
 * Tops the generator's child list up to numberN from the shared EnemyReserve, and chooses each
 * tick whether the waiting enemies count as required or optional for the wave. That choice comes
 * from a recursive search of everything in play below the generator. As with the timed generator,
 * local_construct must make the reserve before members or ticks arrive.
 */
#include "enemies/EnemyGeneratorN.h"

#include "enemies/SpawnerPod.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "rpc/EnemyGeneratorNRPCTable.h"

QEL_REGISTER_CLASS(EnemyGeneratorN, EnemyGroup, QEL_FACTORY(EnemyGeneratorN));

namespace {

// What the object and its live, shown descendants add to the wave's count of
// enemies that keep it running, as their ticks will: a counting enemy, or a
// generator or pod with enemies waiting in its reserve.
bool generatorNKeepsWaveRunning(QelBase* object) {
  // An enemy that does not count itself does not end the search: its children are walked below, so
  // a counting enemy inside a plain group is still found.
  if (auto* enemy = dynamic_cast<Enemy*>(object)) {
    if (enemy->bCountsForWave) return true;
    if (auto* g = dynamic_cast<EnemyGenerator*>(enemy); g && g->reserveContainer.hasMember()) return true;
    if (auto* g = dynamic_cast<SpawnerPod*>(enemy); g && g->reserveContainer.hasMember()) return true;
    // A nested generator of this kind that itself waits on optional enemies is skipped here,
    // matching the optional count its own tick adds.
    if (auto* g = dynamic_cast<EnemyGeneratorN*>(enemy); g && g->reserveContainer.hasMember() && !g->waitsOnOptionalOnly())
      return true;
  }
  for (ChildIterator it(object); !it.bAtEnd; it.step())
    if (generatorNKeepsWaveRunning(it.get<QelBase>())) return true;
  return false;
}

}  // namespace

EnemyGeneratorN::EnemyGeneratorN() { bInOrderBonus = false; }

bool EnemyGeneratorN::waitsOnOptionalOnly() {
  // With numberN 3 and two children a place is free, so the next member can come out without
  // anyone vanishing and the reserve stays required.
  if (!reserveContainer.hasMember() || numberN <= 0 || getChildCount() < numberN) return false;
  for (ChildIterator it(this); !it.bAtEnd; it.step())
    if (generatorNKeepsWaveRunning(it.get<QelBase>())) return false;
  return true;
}

void EnemyGeneratorN::tick(double time, double delta) {
  if (reserveContainer.missing(u"EnemyGeneratorN")) return;
  reserveContainer.countForWave(waitsOnOptionalOnly());
  {
    ClientScope client;
    // With numberN 4, two in play and five waiting, two come out. The loop relies on each release
    // raising getChildCount at once.
    if (!client.bActive)
      while (getChildCount() < numberN && reserveContainer.releaseOne()) {
      }
  }
  EnemyGroup::tick(time, delta);
}

void EnemyGeneratorN::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  reserveContainer.serialize(packet);
}

void EnemyGeneratorN::setHarmless(bool harmless) {
  EnemyGroup::setHarmless(harmless);
  reserveContainer.setHarmless(harmless);
}

bool EnemyGeneratorN::isEmpty() { return !pFirstChild && !reserveContainer.hasMember(); }

void EnemyGeneratorN::local_addMember(Enemy* enemy) { reserveContainer.add(enemy); }

void EnemyGeneratorN::local_construct(int32_t newNumberN) {
  Enemy::local_construct();
  numberN = newNumberN;
  reserveContainer.create();
}

void EnemyGeneratorN::construct(int32_t newNumberN) { RPC_EnemyGeneratorN_construct::call(this, newNumberN); }

void EnemyGeneratorN::addMember(Enemy* enemy) { RPC_EnemyGeneratorN_addMember::call(this, enemy); }

void local_EnemyGeneratorN_addMember(EnemyGeneratorN* target, QelBase* enemy) {
  Enemy* member = nullptr;
  if (EnemyReserve::memberOfCall(enemy, member)) target->local_addMember(member);
}
