#pragma once
// A group hurt as a whole, the base of most bosses: the damage stages of
// EnemyDamageStage on the group's own health, without points per stage. It is
// registered as an enemy while its code is the group's, so it moves, ticks its
// members and ends like an EnemyGroup.

#include <cstdint>

// The stage rule and the hit report's body are the single stage enemy's.
#include "enemies/EnemyDamageStage.h"
#include "enemies/EnemyGroup.h"

class EnemyGroupDamageStage : public EnemyGroup {
  QEL_DECLARE_CLASS(EnemyGroupDamageStage)

 public:
  EnemyGroupDamageStage();

  // The enemy's state, then maxHealth as a signed varint.
  void netSerializeState(Packet& packet) override;
  // The enemy's (hit spheres among the crash targets), the stage, the skin.
  void netPostReplicate() override;
  // Nothing on the killing hit; otherwise the stage anew, the change on a new
  // stage, then the skin.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;

  // damageStage from health and maxHealth.
  void calcDamageStage();
  virtual void updateDamageStageSkin();
  virtual void onDamageStageChanged();

  int32_t classprop_numDamageStages = 0;
  int32_t maxHealth = 0;
  int32_t damageStage = 0;
};
