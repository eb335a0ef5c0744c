/*
 * Counts member deaths in any order and, once they reach killQuota, kills the remaining members
 * from tick. Both numbers travel in the enemy's state, and local_construct sets the quota.
 */
#include "enemies/EnemyGroupKillQuota.h"

#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "rpc/EnemyGroupKillQuotaRPCTable.h"

QEL_REGISTER_CLASS(EnemyGroupKillQuota, EnemyGroup, QEL_FACTORY(EnemyGroupKillQuota));

EnemyGroupKillQuota::EnemyGroupKillQuota() { bInOrderBonus = false; }

void EnemyGroupKillQuota::tick(double time, double delta) {
  {
    ClientScope client;
    // With killQuota 5, the fifth death brings quotaKills to 5 and the next tick kills the rest.
    // This comes before the group's tick, which then handles the members and the emptiness test.
    if (!client.bActive && quotaKills >= killQuota)
      // The walk passes dead and hidden members by.
      for (ChildIterator it(this); !it.bAtEnd; it.step())
        if (auto* member = dynamic_cast<Enemy*>(it.get<QelBase>())) member->onKilled(nullptr);
  }
  EnemyGroup::tick(time, delta);
}

void EnemyGroupKillQuota::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&killQuota);
  packet.doVarInt(&quotaKills);
}

void EnemyGroupKillQuota::onMemberKilled(Enemy* member) {
  ++quotaKills;
  EnemyGroup::onMemberKilled(member);
}

void EnemyGroupKillQuota::local_construct(int32_t newKillQuota) {
  Enemy::local_construct();
  killQuota = newKillQuota;
}

void EnemyGroupKillQuota::construct(int32_t newKillQuota) { RPC_EnemyGroupKillQuota_construct::call(this, newKillQuota); }
