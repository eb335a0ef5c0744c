#include "enemies/EnemyGroup.h"

QEL_REGISTER_CLASS(EnemyGroup, Enemy, QEL_FACTORY(EnemyGroup));

void EnemyGroup::onMemberKilled(Enemy*) {}
