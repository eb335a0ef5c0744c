#include "bosses/BossSpecialNeeds2.h"

#include "rpc/BossSpecialNeeds2RPCTable.h"

QEL_REGISTER_CLASS(BossSpecialNeeds2, Enemy, QEL_FACTORY(BossSpecialNeeds2));

BossSpecialNeeds2::BossSpecialNeeds2() : BossStandIn(SPECIAL_NEEDS2) {}

BossSpecialNeeds2::BossSpecialNeeds2(Kind newKind) : BossStandIn(newKind) {}

void BossSpecialNeeds2::construct() { RPC_BossSpecialNeeds2_construct::call(this); }
