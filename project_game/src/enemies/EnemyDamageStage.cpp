/*
 * Supplies the payment for a stage change, the stop when no stages are set and the stage
 * arithmetic. The two call bodies at the end rebuild a point with z at 0 and pass it on.
 */
#include "enemies/EnemyDamageStage.h"

#include <algorithm>

#include "base/ErrorManager.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "rpc/EnemyDamageStageRPCTable.h"

QEL_REGISTER_CLASS(EnemyDamageStage, Enemy, QEL_FACTORY(EnemyDamageStage));

EnemyDamageStage::EnemyDamageStage() = default;

void EnemyDamageStage::onChangingHit(GameObject* attacker) {
  auto* player = attacker ? dynamic_cast<PlayerInfo*>(attacker->playerOwner.get()) : nullptr;
  if (!(pointsPerStage > 0) || !player) return;
  const GameWorld* GC = currentGameController();
  player->addPoints(
      calcFinalPoints(pointsPerStage, GC ? std::clamp(GC->difficulty, 0, GameWorld::MAX_DIFFICULTY) : 0));
}

void EnemyDamageStage::failNoStages() {
  ErrorManager::failedStatement("classprop_numDamageStages>0", "EnemyDamageStage::calcDamageStage",
                                "EnemyDamageStage", 48);
}

// stages must be above 0, as it divides. For 100 health in 3 stages the step is 33, so stage 1
// starts at 67 and stage 2 at 34; health above the maximum stays at stage 0.
int32_t damageStageOf(int32_t health, int32_t maxHealth, int32_t stages) {
  const int64_t step = maxHealth / stages;
  int32_t stage = 0;
  for (int32_t i = 0; i < stages; ++i)
    if (int64_t(health) <= int64_t(maxHealth) - int64_t(i) * step) stage = i;
  return stage;
}

void local_Enemy_onDamagedAt(Enemy* target, QelBase* attacker, float x, float y, bool killed) {
  local_Enemy_onDamaged(target, attacker, V3{x, y, 0.0f}, killed);
}

void local_Enemy_attackAt(Enemy* target, float x, float y, int32_t attackType) {
  target->local_attack(V3{x, y, 0.0f}, attackType);
}
