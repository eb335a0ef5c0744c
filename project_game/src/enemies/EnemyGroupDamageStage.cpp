#include "enemies/EnemyGroupDamageStage.h"

#include "base/ErrorManager.h"
#include "object/Packet.h"
#include "rpc/EnemyGroupDamageStageRPCTable.h"

// Registered under Enemy, as the class table has it; the code is the group's.
QEL_REGISTER_CLASS(EnemyGroupDamageStage, Enemy, QEL_FACTORY(EnemyGroupDamageStage));

EnemyGroupDamageStage::EnemyGroupDamageStage() = default;

void EnemyGroupDamageStage::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&maxHealth);
}

void EnemyGroupDamageStage::netPostReplicate() {
  Enemy::netPostReplicate();
  calcDamageStage();
  updateDamageStageSkin();
}

void EnemyGroupDamageStage::local_onDamaged(GameObject*, V3, bool killed) {
  if (killed) return;
  const int32_t before = damageStage;
  calcDamageStage();
  if (damageStage != before) onDamageStageChanged();
  updateDamageStageSkin();
}

void EnemyGroupDamageStage::calcDamageStage() {
  if (!(classprop_numDamageStages > 0))
    ErrorManager::failedStatement("classprop_numDamageStages>0", "EnemyGroupDamageStage::calcDamageStage",
                                  "EnemyGroupDamageStage", 47);
  damageStage = damageStageOf(health, maxHealth, classprop_numDamageStages);
}

void EnemyGroupDamageStage::updateDamageStageSkin() {}
void EnemyGroupDamageStage::onDamageStageChanged() {}
