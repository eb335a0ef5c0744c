#pragma once
// A group hurt as a whole, the base of most bosses: the damage stages on the
// group's own health, without points per stage. It is registered as an enemy
// while its code is the group's, so it moves, ticks its members and ends like
// an EnemyGroup.

#include "enemies/DamageStages.h"
#include "enemies/EnemyGroup.h"
// The hit report's body is the single stage enemy's.
#include "enemies/EnemyDamageStage.h"

class EnemyGroupDamageStage : public DamageStages<EnemyGroup> {
  QEL_DECLARE_CLASS(EnemyGroupDamageStage)

 public:
  EnemyGroupDamageStage();

 protected:
  [[noreturn]] void failNoStages() override;
};
