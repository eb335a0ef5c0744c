/*
 * Moves a parent enemy along its navigator, passes its harmless flag down to its members, and ends
 * it once its child list is empty. onMemberKilled gathers killCount and bKilledInOrder while
 * members die; tick reads both when the group empties, to decide on the bonus before it sets
 * bDead.
 */
#include "enemies/EnemyGroup.h"

#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/ReplicationRole.h"
#include "nav/Navigator.h"
#include "world/PlayerInfo.h"
#include "rpc/EnemyGroupRPCTable.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(EnemyGroup, Enemy, QEL_FACTORY(EnemyGroup));

namespace {

// The navigator's orientation mode in which the group keeps its own rotation.
constexpr int32_t kGroupOwnRotationMode = 6;
// The in-order bonus needs more kills in order than this.
constexpr int32_t kInOrderBonusMinimum = 3;

} // namespace

EnemyGroup::EnemyGroup() {
  bCountsAsEnemy = false;
  bCountsForWave = false;
}

void EnemyGroup::followNavigator(double time, double delta) {
  if (!navigator) return;
  navigator->tick(time, delta);
  position = navigator->position;
  updateXform();
  // The position still follows in this mode, but rotation.z and angleOffset are left alone; the
  // transform was already updated above for this exit.
  if (navigator->orientationMode == kGroupOwnRotationMode) return;
  rotation.z = navigator->rotation + angleOffset;
  updateXform();
}

void EnemyGroup::tick(double time, double delta) {
  // Runs first, so members that leave the list during this tick are gone before isEmpty is asked.
  // The bDead test below then keeps the bonus from being given twice.
  Enemy::tick(time, delta);
  ClientScope client;
  if (client.bActive || bDead || !bDieWhenEmpty || !isEmpty()) return;
  // Three kills in order give nothing; the fourth earns the bonus, with killCount as its value.
  if (bInOrderBonus && bKilledInOrder && killCount > kInOrderBonusMinimum) {
    if (QelBase* list = GameServices::get().playerInfoList())
      for (ChildIterator it(list, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        if (auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>()))
          player->giveBonus(PlayerInfo::BONUS_PECKING_ORDER, killCount);
  }
  bDead = true;
}

void EnemyGroup::setHarmless(bool harmless) {
  bHarmless = harmless;
  for (ChildIterator it(this, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* member = dynamic_cast<GameObject*>(it.get<QelBase>())) member->makeHarmless(harmless);
}

bool EnemyGroup::isEmpty() { return pFirstChild == nullptr; }

void EnemyGroup::onMemberKilled(Enemy* member) {
  // Judged by the list at this moment: with A before B, a kill of B counts only once A has left
  // the list. A null member also spoils the order.
  if (member && member == pFirstChild)
    ++killCount;
  else
    bKilledInOrder = false;
}

void EnemyGroup::local_addMember(Enemy* enemy) {
  if (!enemy) return;
  BasicLink::addChild(enemy);
  enemy->ownerGroup.set(this);
  enemy->makeHarmless(bHarmless);
}

void EnemyGroup::addMember(Enemy* enemy) { RPC_EnemyGroup_addMember::call(this, enemy); }

void local_EnemyGroup_addMember(EnemyGroup* group, QelBase* member) {
  auto* enemy = dynamic_cast<Enemy*>(member);
  bool bAcceptable = enemy && !enemy->pParent;
  // The walk starts at the group itself, so it can't be added to itself; if G holds H, adding G to
  // H is refused when the walk reaches G.
  for (const QelBase* a = group; a && bAcceptable; a = a->getParent()) bAcceptable = a != enemy;
  if (bAcceptable) {
    group->local_addMember(enemy);
  } else if (ReplicationRole::current) {
    ReplicationRole::current->rejectCall(u"a group member that is no enemy, has a parent or holds the group");
  }
}
