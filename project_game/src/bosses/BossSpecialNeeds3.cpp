/*
 * Passes its own health and points, hiding the parent's, to the inherited fight.
 */
#include "bosses/BossSpecialNeeds3.h"

QEL_REGISTER_CLASS(BossSpecialNeeds3, BossSpecialNeeds2, QEL_FACTORY(BossSpecialNeeds3));

BossSpecialNeeds3::BossSpecialNeeds3() : BossSpecialNeeds2(kHealth, kPoints) {}
