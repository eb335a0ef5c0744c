#pragma once
// An enemy that owns other enemies as its children: a formation that moves as
// one, a generator, a boss with its parts. Its navigator moves and turns it;
// the members hang below it in the object tree, so they move with it and are
// ticked and drawn through it, after it has moved.
//
// The group counts how its members die: a kill of the member added first
// (the head of the child list) is a kill in order. When the group empties the
// server gives every player the in-order bonus if more than three members
// died in order and none out of order, and removes the group. The group's
// harmless flag goes to every member, present or added later. The group is no
// enemy for the wave or the statistics, and nothing of its own is replicated
// beyond the enemy's state.

#include <cstdint>

#include "enemies/Enemy.h"

class EnemyGroup : public Enemy {
  QEL_DECLARE_CLASS(EnemyGroup)

 public:
  // An enemy that counts neither as a kill nor for the wave.
  EnemyGroup();

  // The navigator's pose turned by angleOffset, the enemy's tick with the
  // members; then on the server, once the group is empty and allowed to die
  // of it, the in-order bonus and the dead mark (once).
  void tick(double time, double delta) override;
  // Stores the flag and sends it to every present member.
  void setHarmless(bool harmless) override;

  // No child at all: dead members count until the group's tick releases them.
  virtual bool isEmpty();
  // A kill of the head of the child list (dead or not) counts; any other
  // spoils the in-order bonus for good.
  // Run on the server when a member dies.
  virtual void onMemberKilled(Enemy* member);
  // Every side: the enemy becomes the last child, linked back to the group and
  // as harmless as the group. It must be in no other object's child list.
  virtual void local_addMember(Enemy* enemy);

  // The sender: runs local_addMember on every side.
  void addMember(Enemy* enemy);

  bool bInOrderBonus = true;
  bool bDieWhenEmpty = true;
  // Radians added to the navigator's rotation when the group turns with it.
  float angleOffset = 0.0f;
  int32_t killCount = 0;
  bool bKilledInOrder = true;

 protected:
  void followNavigator(double time, double delta) override;
};

// The body of the add-member call: an object that is no enemy, has a parent
// already or would close a loop in the tree is refused.
void local_EnemyGroup_addMember(EnemyGroup* group, QelBase* member);
