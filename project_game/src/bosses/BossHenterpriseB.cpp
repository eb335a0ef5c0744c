/*
 * Holds the numbers of one boss fight and leaves the fighting itself to the base class. construct
 * sends the call that ends in local_construct, which sets health and position and schedules the
 * first state. After that, state changes and damage-stage changes both pass kFight to the base,
 * while tick hands it the bolt-fan interval and nextShotTime.
 */
#include "bosses/BossHenterpriseB.h"

#include "nav/Navigator.h"
#include "object/Packet.h"
#include "rpc/BossHenterpriseBRPCTable.h"

QEL_REGISTER_CLASS(BossHenterpriseB, BossHenterprise, QEL_FACTORY(BossHenterpriseB));

const BossHenterprise::SideFight BossHenterpriseB::kFight = {1, 40.0f, 0.8f, ATTACK_MORBLINGS, 2, -1};

BossHenterpriseB::BossHenterpriseB() {
  classprop_numDamageStages = kDamageStages;
  points = kPoints;
}

void BossHenterpriseB::updateFaceSigns() {
  // Face signs by damage stage: left, left, then right.
  constexpr int32_t numStages = 5;
  // Four damage stages need entries 0 to 3, so the fifth is spare. The clamp keeps the lookup
  // inside the table: stage 7 would read entry 4.
  constexpr int32_t kSignX[numStages] = {-1, -1, 1, 1, 1};
  QEL_ASSERT(numStages>=classprop_numDamageStages);
  setFaceSigns(kSignX[std::clamp(damageStage, 0, numStages - 1)], 0);
}

void BossHenterpriseB::tick(double time, double delta) {
  BossHenterprise::tick(time, delta);
  tickSideFight(time, ATTACK_BOLT_FAN, kBoltSeparation, nextShotTime);
}

void BossHenterpriseB::netSerializeState(Packet& packet) {
  BossHenterprise::netSerializeState(packet);
  serializeStateMachine(packet);
}

void BossHenterpriseB::local_construct() {
  BossHenterprise::local_construct();
  updateFaceSigns();
  maxHealth = kHealth;
  local_setHealth(kHealth, -1);
  if (navigator) navigator->local_setPosition(sideStart(), 0.0f, nullptr);
  gotoState(SIDE_ENTER, 0.0);
}

void BossHenterpriseB::local_onStateChange() { enterSideState(kFight); }

void BossHenterpriseB::local_onKilled(GameObject* killer) { killIntoRetreat(killer); }

void BossHenterpriseB::onDamageStageChanged() { changeSideStage(kFight); }

void BossHenterpriseB::construct() { RPC_BossHenterpriseB_construct::call(this); }
