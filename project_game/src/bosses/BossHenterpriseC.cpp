/*
 * Runs a boss fight that changes sides with the damage stage and shares its state plan with the
 * base class through kFight. What it adds is the choice of timed shot: tick asks timedShot for a
 * kind and an interval, which depend on attackMode and damageStage, and passes both to the base.
 * attackMode is turned in the state callback.
 */
#include "bosses/BossHenterpriseC.h"

#include <algorithm>

#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "rpc/BossHenterpriseCRPCTable.h"

QEL_REGISTER_CLASS(BossHenterpriseC, BossHenterprise, QEL_FACTORY(BossHenterpriseC));

const BossHenterprise::SideFight BossHenterpriseC::kFight = {2, 200.0f, 1.0f, ATTACK_ZAPPERS, -1, 4};

BossHenterpriseC::BossHenterpriseC() {
  classprop_numDamageStages = kDamageStages;
  points = kPoints;
}

void BossHenterpriseC::updateFaceSigns() {
  // Face signs by damage stage: top, left, bottom, right, top.
  constexpr int32_t numStages = 5;
  constexpr int32_t kSigns[numStages][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  QEL_ASSERT(numStages>=classprop_numDamageStages);
  const int32_t stage = std::clamp(damageStage, 0, numStages - 1);
  setFaceSigns(kSigns[stage][0], kSigns[stage][1]);
}

// Mode 0 fires energy balls at every stage. In mode 1 stages 1 and 3, the left and right sides,
// get bolt fans, and the others get eggs six times as often.
void BossHenterpriseC::timedShot(int32_t& kind, double& interval) const {
  if (attackMode == 0) {
    kind = ATTACK_ENERGY_BALL;
    interval = 3.0;
  } else if (damageStage == 1 || damageStage == 3) {
    kind = ATTACK_BOLT_FAN;
    interval = 1.5;
  } else {
    kind = ATTACK_EGGS;
    interval = 0.25;
  }
}

void BossHenterpriseC::tick(double time, double delta) {
  BossHenterprise::tick(time, delta);
  int32_t kind = 0;
  double interval = 0.0;
  timedShot(kind, interval);
  tickSideFight(time, kind, interval, nextShotTime);
}

void BossHenterpriseC::netSerializeState(Packet& packet) {
  BossHenterprise::netSerializeState(packet);
  serializeStateMachine(packet);
}

void BossHenterpriseC::local_construct() {
  BossHenterprise::local_construct();
  updateFaceSigns();
  maxHealth = kHealth;
  local_setHealth(kHealth, -1);
  if (navigator) navigator->local_setPosition(sideStart(), 0.0f, nullptr);
  gotoState(SIDE_ENTER, 0.0);
}

void BossHenterpriseC::local_onStateChange() {
  // Each entry into the pause flips the mode 0, 1, 0. The flip comes first, so enterSideState
  // already sees the new mode.
  if (state == SIDE_PAUSE && ++attackMode > 1) attackMode = 0;
  enterSideState(kFight);
}

void BossHenterpriseC::local_onKilled(GameObject* killer) {
  BossHenterprise::local_onKilled(killer);
  ClientScope client;
  // A client leaves the wreck to the other side, so that only one is created.
  if (!client.bActive) spawnWreck(true);
}

void BossHenterpriseC::onDamageStageChanged() { changeSideStage(kFight); }

void BossHenterpriseC::construct() { RPC_BossHenterpriseC_construct::call(this); }
