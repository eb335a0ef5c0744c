#pragma once
// An enemy whose look changes in steps as its health falls: maxHealth is
// split into classprop_numDamageStages equal integer steps, and damageStage
// (0 unhurt, up to the last stage) follows the health after every hit that
// does not kill and after every replication. A hit that changes the stage
// pays pointsPerStage to the hitting player once, however many stages it
// jumps, and calls onDamageStageChanged before updateDamageStageSkin.
//
// A subclass sets classprop_numDamageStages (and pointsPerStage) in its
// constructor, maxHealth and the health in its local_construct, and shows the
// stage in updateDamageStageSkin, which must be idempotent: it runs after
// every non-killing hit and every replication, changed stage or not. A
// stage count that is not above 0 is fatal at the first hit or replication.

#include <cstdint>

#include "world/Enemy.h"

class EnemyDamageStage : public Enemy {
  QEL_DECLARE_CLASS(EnemyDamageStage)

 public:
  EnemyDamageStage();

  // The enemy's state, then maxHealth as a signed varint.
  void netSerializeState(Packet& packet) override;
  // The enemy's (hit spheres among the crash targets), the stage, the skin.
  void netPostReplicate() override;
  // Nothing on the killing hit; otherwise the stage anew, the points and the
  // change on a new stage, then the skin.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;

  // damageStage from health and maxHealth.
  void calcDamageStage();
  virtual void updateDamageStageSkin();
  virtual void onDamageStageChanged();

  int32_t classprop_numDamageStages = 0;
  int32_t pointsPerStage = 0;
  int32_t maxHealth = 0;
  int32_t damageStage = 0;
};

// The last stage i in 0..stages-1 whose threshold maxHealth - i * step the
// health does not exceed, where step = maxHealth / stages (truncated); 0 when
// none does. stages must be above 0.
int32_t damageStageOf(int32_t health, int32_t maxHealth, int32_t stages);

// The body of the stage enemies' own hit reports, which carry the hit point
// as two floats: the enemy's hit report.
void local_Enemy_onDamagedAt(Enemy* target, QelBase* attacker, float x, float y, bool killed);
