#include "bosses/BossHenterpriseA.h"

#include "nav/Navigator.h"
#include "object/Packet.h"
#include "rpc/BossHenterpriseARPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BossHenterpriseA, BossHenterprise, QEL_FACTORY(BossHenterpriseA));

BossHenterpriseA::BossHenterpriseA() {
  classprop_numDamageStages = kDamageStages;
  points = kPoints;
}

void BossHenterpriseA::netSerializeState(Packet& packet) {
  BossHenterprise::netSerializeState(packet);
  serializeStateMachine(packet);
}

void BossHenterpriseA::local_construct() {
  BossHenterprise::local_construct();
  maxHealth = kHealth;
  faceSignX = 0;
  faceSignY = 1;
  angleOffset = 0.0f;
  local_setHealth(kHealth, -1);
  const GameWorld* controller = currentGameController();
  const float hh = controller ? controller->getPlayfieldRect().top : 0.0f;
  if (navigator) navigator->local_setPosition(V3(0.0f, hh + 550.0f, 0.0f), 0.0f, nullptr);
}

void BossHenterpriseA::construct() { RPC_BossHenterpriseA_construct::call(this); }
