#include "enemies/EnemyTargetArea.h"

QEL_REGISTER_CLASS(EnemyTargetArea, Enemy, QEL_FACTORY(EnemyTargetArea));
