#include "enemies/EnemyGroup.h"

#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "world/GameHooks.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(EnemyGroup, Enemy, QEL_FACTORY(EnemyGroup));

EnemyGroup::EnemyGroup() {
  bCountsAsEnemy = false;
  bCountsForWave = false;
}

void EnemyGroup::tick(double time, double delta) {
  // Enemy's tick moves the group with its navigator, then ticks the members.
  Enemy::tick(time, delta);
  ClientScope client;
  if (client.bActive || !bDieWhenEmpty || !isEmpty()) return;
  if (bInOrderBonus && bKilledInOrder && killCount > 3)
    if (QelBase* list = GameHooks::playerInfoList ? GameHooks::playerInfoList() : nullptr)
      for (ChildIterator it(list, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        if (auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>())) player->giveBonus(0, killCount);
  bDead = true;
}

void EnemyGroup::setHarmless(bool harmless) {
  bHarmless = harmless;
  for (ChildIterator it(this); !it.bAtEnd; it.step())
    if (auto* member = dynamic_cast<GameObject*>(it.get<QelBase>())) member->makeHarmless(harmless);
}

bool EnemyGroup::isEmpty() { return pFirstChild == nullptr; }

void EnemyGroup::onMemberKilled(Enemy* member) {
  if (member == static_cast<QelBase*>(pFirstChild))
    ++killCount;
  else
    bKilledInOrder = false;
}

void EnemyGroup::local_addMember(Enemy* enemy) {
  if (!enemy) return;
  addChild(enemy);
  enemy->ownerGroup.set(this);
  enemy->makeHarmless(bHarmless);
}
