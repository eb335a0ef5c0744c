/*
 * Runs a boss fight as a timed state machine: construction places the ship and enters the first
 * state, and each entry starts moves or an attack and usually schedules its successor through
 * gotoState. Entries run on every side, so moves start locally, while attacks pass through
 * serverAttack. The sweep schedules no successor; the server's tick ends it once the navigator
 * runs dry. The volley and the launches share attackCounter as their repeat count, so the state
 * before each clears it.
 */
#include "bosses/BossHenterpriseA.h"

#include <numbers>

#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "rpc/BossHenterpriseARPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BossHenterpriseA, BossHenterprise, QEL_FACTORY(BossHenterpriseA));

namespace BossHenterpriseAFile {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kVolleyPairs = 4;
constexpr int32_t kLaunches = 8;

}  // namespace BossHenterpriseAFile

namespace HA = BossHenterpriseAFile;

BossHenterpriseA::BossHenterpriseA() {
  classprop_numDamageStages = kDamageStages;
  points = kPoints;
}

void BossHenterpriseA::tick(double time, double delta) {
  BossHenterprise::tick(time, delta);
  ClientScope client;
  if (client.bActive || state != STATE_SWEEP) return;
  // Not reset between sweeps, so the old time has long passed and a new sweep drops its first pair
  // at once. A pair at 10.0 puts the next on the first tick after 10.25.
  if (time > nextShotTime) {
    attack(position, ATTACK_EGGS);
    nextShotTime = time + kEggSeparation;
  }
  // Idle: nothing running and nothing queued (the moves that state 7 queues
  // become current only at the navigator's next tick).
  if (navigator && !navigator->currentCommand && !navigator->pFirstChild) gotoState(STATE_PAUSE, 0.0);
}

void BossHenterpriseA::netSerializeState(Packet& packet) {
  BossHenterprise::netSerializeState(packet);
  serializeStateMachine(packet);
}

void BossHenterpriseA::local_construct() {
  BossHenterprise::local_construct();
  maxHealth = kHealth;
  // Set before the first state is entered, whose glide target uses the signs: (0, 1) gives (0,
  // hh), straight below the start.
  faceSignX = 0;
  faceSignY = 1;
  angleOffset = 0.0f;
  local_setHealth(kHealth, -1);
  if (navigator) navigator->local_setPosition(V3(0.0f, halfHeight() + 550.0f, 0.0f), 0.0f, nullptr);
  gotoState(STATE_ENTER, 0.0);
}

void BossHenterpriseA::serverAttack(int32_t kind) {
  ClientScope client;
  // Without this test each client entering a state would send the attack too.
  if (!client.bActive) attack(position, kind);
}

void BossHenterpriseA::local_onStateChange() {
  const float hw = halfWidth(), hh = halfHeight();
  switch (state) {
    case STATE_ENTER:
      // Down to the edge it faces.
      startGlide(V3(float(faceSignX) * hw, float(faceSignY) * hh, 0.0f), 0.0f, 3);
      gotoState(STATE_CHARGE, 4.0);
      break;
    case STATE_CHARGE:
      serverAttack(ATTACK_CHARGE);
      gotoState(STATE_BEAM, 2.0);
      break;
    case STATE_BEAM:
      serverAttack(ATTACK_GREAT_BEAM);
      gotoState(STATE_WARN, 4.0);
      break;
    case STATE_WARN:
      attackCounter = 0;
      for (float& offset : aimOffsets) offset = 0.0f;
      serverAttack(ATTACK_WARN_STAGGERED);
      gotoState(STATE_VOLLEY, 1.0);
      break;
    case STATE_VOLLEY:
      // Counted before the attack, so the entries give 1 to 4, which cannonPairOf maps to pairs 0
      // to 3. The fourth moves on.
      ++attackCounter;
      if (attackCounter < HA::kVolleyPairs) {
        gotoState(STATE_REENTER, 0.0);
        gotoState(STATE_VOLLEY, 0.25);
      } else {
        gotoState(STATE_WITHDRAW, 1.0);
      }
      serverAttack(ATTACK_TAPER_PAIR);
      break;
    case STATE_WITHDRAW:
      // Ends on the sweep's waiting line; the 4 s glide finishes within this state's 5 s.
      startGlide(V3(0.0f, hh + 256.0f, 0.0f), angleOffset + HA::kPi / 2.0f, 6);
      serverAttack(ATTACK_SWARM);
      gotoState(STATE_SWEEP, 5.0);
      break;
    case STATE_SWEEP:
      attackCounter = 0;
      startSweep(kSweepReach, 1, kSweepSpeed);
      break;
    case STATE_PAUSE:
      attackCounter = 0;
      gotoState(STATE_LAUNCH, 1.0);
      break;
    case STATE_LAUNCH:
      // Entries 1 to 7 repeat, the eighth leads to the swarm: 1.75 s from first launch to last.
      ++attackCounter;
      if (attackCounter < HA::kLaunches) {
        gotoState(STATE_REENTER, 0.0);
        gotoState(STATE_LAUNCH, 0.25);
      } else {
        gotoState(STATE_SWARM, 3.0);
      }
      // A short jolt (a quarter of a second), queued behind the ones before.
      startJolt(3.0f, 2.0f * HA::kPi, 4.0f);
      serverAttack(ATTACK_MORBLINGS);
      break;
    case STATE_SWARM:
      serverAttack(ATTACK_SWARM);
      gotoState(STATE_SWEEP, 5.0);
      break;
    default: break;
  }
}

void BossHenterpriseA::local_onKilled(GameObject* killer) { killIntoRetreat(killer); }

void BossHenterpriseA::construct() { RPC_BossHenterpriseA_construct::call(this); }
