#include "bosses/BossHenterpriseC.h"

#include "object/Packet.h"
#include "rpc/BossHenterpriseCRPCTable.h"

QEL_REGISTER_CLASS(BossHenterpriseC, BossHenterprise, QEL_FACTORY(BossHenterpriseC));

BossHenterpriseC::BossHenterpriseC() {
  classprop_numDamageStages = kDamageStages;
  points = kPoints;
}

void BossHenterpriseC::netSerializeState(Packet& packet) {
  BossHenterprise::netSerializeState(packet);
  serializeStateMachine(packet);
}

void BossHenterpriseC::local_construct() {
  BossHenterprise::local_construct();
  maxHealth = kHealth;
  local_setHealth(kHealth, -1);
}

void BossHenterpriseC::construct() { RPC_BossHenterpriseC_construct::call(this); }
