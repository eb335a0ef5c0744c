#pragma once
// A group of enemies that moves and dies together: its members are its
// children, in the order they were added. It hears of each member's death,
// passes its harmless flag on, and on the server removes itself once it has
// no member left. The group itself never counts for the wave or the
// statistics.

#include <cstdint>

#include "world/Enemy.h"
#include "world/EnemyGroupInterface.h"

class EnemyGroup : public Enemy, public EnemyGroupInterface {
  QEL_DECLARE_CLASS(EnemyGroup)

 public:
  // Enemy's, then neither counted as an enemy nor for the wave.
  EnemyGroup();

  // Enemy's tick with the members; on the server, once empty, the in-order
  // bonus and the end.
  void tick(double time, double delta) override;
  // The group's own flag, then the same flag to every member.
  void setHarmless(bool harmless) override;

  // Whether the group has no child (dead ones count until released).
  virtual bool isEmpty();
  // Counts the kill: in order when the member is the head of the child list.
  void onMemberKilled(Enemy* member) override;
  // Appends the enemy as the last child and gives it the group's harmless flag.
  virtual void local_addMember(Enemy* enemy);

  bool bInOrderBonus = true;
  bool bDieWhenEmpty = true;
  int32_t killCount = 0;
  bool bKilledInOrder = true;
};
