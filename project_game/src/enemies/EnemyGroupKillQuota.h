#pragma once
// A group with a kill quota: once killQuota of its members have been killed,
// the server kills every member left, with no killer (no points), on this
// and every later tick.

#include <cstdint>

#include "enemies/EnemyGroup.h"

class EnemyGroupKillQuota : public EnemyGroup {
  QEL_DECLARE_CLASS(EnemyGroupKillQuota)

 public:
  // No in-order bonus.
  EnemyGroupKillQuota();

  // On the server, with the quota reached, the kill of every live, shown
  // member; then the group's tick.
  void tick(double time, double delta) override;
  // Enemy's state, then killQuota and quotaKills as signed varints.
  void netSerializeState(Packet& packet) override;
  // Every kill towards the quota, then the group's count.
  void onMemberKilled(Enemy* member) override;
  // Enemy's construction and the quota.
  virtual void local_construct(int32_t newKillQuota);

  // The sender: runs its call on every side.
  void construct(int32_t newKillQuota);

  int32_t killQuota = 0;
  int32_t quotaKills = 0;
};
