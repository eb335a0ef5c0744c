#include "bosses/BossSpecialForces2.h"

#include "rpc/BossSpecialForces2RPCTable.h"

QEL_REGISTER_CLASS(BossSpecialForces2, Enemy, QEL_FACTORY(BossSpecialForces2));

BossSpecialForces2::BossSpecialForces2() : BossStandIn(SPECIAL_FORCES2) {}

BossSpecialForces2::BossSpecialForces2(Kind newKind) : BossStandIn(newKind) {}

void BossSpecialForces2::construct() { RPC_BossSpecialForces2_construct::call(this); }
