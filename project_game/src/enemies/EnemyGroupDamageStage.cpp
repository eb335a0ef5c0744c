#include "enemies/EnemyGroupDamageStage.h"

#include "base/ErrorManager.h"
#include "rpc/EnemyGroupDamageStageRPCTable.h"

// Registered under Enemy, as the class table has it; the code is the group's.
QEL_REGISTER_CLASS(EnemyGroupDamageStage, Enemy, QEL_FACTORY(EnemyGroupDamageStage));

EnemyGroupDamageStage::EnemyGroupDamageStage() = default;

void EnemyGroupDamageStage::failNoStages() {
  ErrorManager::failedStatement("classprop_numDamageStages>0", "EnemyGroupDamageStage::calcDamageStage",
                                "EnemyGroupDamageStage", 47);
}
