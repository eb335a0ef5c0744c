#include "bosses/BossHenterpriseD.h"

#include "object/Packet.h"
#include "rpc/BossHenterpriseDRPCTable.h"

QEL_REGISTER_CLASS(BossHenterpriseD, BossHenterprise, QEL_FACTORY(BossHenterpriseD));

BossHenterpriseD::BossHenterpriseD() { bCountsAsEnemy = false; }

void BossHenterpriseD::netSerializeState(Packet& packet) {
  BossHenterprise::netSerializeState(packet);
  serializeStateMachine(packet);
  packet.doBoolean(&bFinal);
}

void BossHenterpriseD::local_begin(float angle, bool final) {
  BossHenterprise::local_construct();
  bFinal = final;
  angleOffset = angle;
}

void BossHenterpriseD::begin(float angle, bool final) { RPC_BossHenterpriseD_begin::call(this, angle, final); }
