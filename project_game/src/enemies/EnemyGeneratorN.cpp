#include "enemies/EnemyGeneratorN.h"

#include "object/ClientScope.h"
#include "rpc/EnemyGeneratorNRPCTable.h"

QEL_REGISTER_CLASS(EnemyGeneratorN, EnemyGroup, QEL_FACTORY(EnemyGeneratorN));

EnemyGeneratorN::EnemyGeneratorN() { bInOrderBonus = false; }

void EnemyGeneratorN::tick(double time, double delta) {
  if (reserveContainer.missing(u"EnemyGeneratorN")) return;
  reserveContainer.countForWave();
  {
    ClientScope client;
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
