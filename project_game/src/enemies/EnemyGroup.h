#pragma once
// A group of enemies that moves and dies together. So far only the part that
// its members call: a member's death is heard, and nothing is done with it.

#include "world/Enemy.h"
#include "world/EnemyGroupInterface.h"

class EnemyGroup : public Enemy, public EnemyGroupInterface {
  QEL_DECLARE_CLASS(EnemyGroup)

 public:
  // Nothing yet.
  void onMemberKilled(Enemy* member) override;
};
