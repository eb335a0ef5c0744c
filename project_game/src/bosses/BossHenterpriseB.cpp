#include "bosses/BossHenterpriseB.h"

#include "object/Packet.h"
#include "rpc/BossHenterpriseBRPCTable.h"

QEL_REGISTER_CLASS(BossHenterpriseB, BossHenterprise, QEL_FACTORY(BossHenterpriseB));

BossHenterpriseB::BossHenterpriseB() {
  classprop_numDamageStages = kDamageStages;
  points = kPoints;
}

void BossHenterpriseB::netSerializeState(Packet& packet) {
  BossHenterprise::netSerializeState(packet);
  serializeStateMachine(packet);
}

void BossHenterpriseB::local_construct() {
  BossHenterprise::local_construct();
  maxHealth = kHealth;
  local_setHealth(kHealth, -1);
}

void BossHenterpriseB::construct() { RPC_BossHenterpriseB_construct::call(this); }
