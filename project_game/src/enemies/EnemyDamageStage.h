#pragma once
// An enemy whose look changes in steps as its health falls (DamageStages).
// A hit that changes the stage pays pointsPerStage to the hitting player,
// once however many stages it jumps.

#include <cstdint>

#include "enemies/DamageStages.h"
#include "enemies/Enemy.h"

class EnemyDamageStage : public DamageStages<Enemy> {
  QEL_DECLARE_CLASS(EnemyDamageStage)

 public:
  EnemyDamageStage();

  int32_t pointsPerStage = 0;

 protected:
  // pointsPerStage by the difficulty to the attacker's player, if it has one.
  void onChangingHit(GameObject* attacker) override;
  [[noreturn]] void failNoStages() override;
};

// The body of the stage enemies' own hit reports, which carry the hit point
// as two floats: the enemy's hit report.
void local_Enemy_onDamagedAt(Enemy* target, QelBase* attacker, float x, float y, bool killed);
// The body of the stage enemies' own attack calls, which carry the point as
// two floats: the enemy's attack.
void local_Enemy_attackAt(Enemy* target, float x, float y, int32_t attackType);
