/*
 * Passes this class's own constants, which hide the parent's same-named ones, to the inherited
 * fight.
 */
#include "bosses/BossSpecialForces3.h"

QEL_REGISTER_CLASS(BossSpecialForces3, BossSpecialForces2, QEL_FACTORY(BossSpecialForces3));

BossSpecialForces3::BossSpecialForces3() : BossSpecialForces2(kHealth, kPoints, kKnifeSpeed) {}
