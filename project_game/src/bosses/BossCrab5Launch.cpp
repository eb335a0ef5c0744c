#include "bosses/BossCrab5Launch.h"

#include "rpc/BossCrab5LaunchRPCTable.h"

QEL_REGISTER_CLASS(BossCrab5Launch, Enemy, QEL_FACTORY(BossCrab5Launch));

BossCrab5Launch::BossCrab5Launch() : BossStandIn(CRAB5_LAUNCH) {}

BossCrab5Launch::BossCrab5Launch(Kind newKind) : BossStandIn(newKind) {}

void BossCrab5Launch::construct() { RPC_BossCrab5Launch_construct::call(this); }
