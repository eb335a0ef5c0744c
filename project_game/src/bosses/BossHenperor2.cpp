#include "bosses/BossHenperor2.h"

#include "rpc/BossHenperor2RPCTable.h"

QEL_REGISTER_CLASS(BossHenperor2, Enemy, QEL_FACTORY(BossHenperor2));

BossHenperor2::BossHenperor2() : BossStandIn(HENPEROR2) {}

BossHenperor2::BossHenperor2(Kind newKind) : BossStandIn(newKind) {}

void BossHenperor2::construct() { RPC_BossHenperor2_construct::call(this); }
