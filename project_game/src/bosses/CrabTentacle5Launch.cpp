/*
 * Runs the volley of an arm that ends in a claw. startLaunch sends the settings, local_startLaunch
 * stores them and requests the throw state, and from there local_onStateChange keeps itself going:
 * an entry does its work at once and requests the next state with a delay. throwsLeft is the
 * loop's counter and swingRate its clock. The claw must be the last child, since getLaunchSegment
 * looks nowhere else.
 */
#include "bosses/CrabTentacle5Launch.h"

#include <algorithm>

#include "bosses/CrabSegment5Launch.h"
#include "enemies/ObstacleRules.h"
#include "enemies/PlayerPick.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "rpc/CrabTentacle5LaunchRPCTable.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(CrabTentacle5Launch, CrabTentacle5, QEL_FACTORY(CrabTentacle5Launch));

CrabTentacle5Launch::CrabTentacle5Launch() = default;

void CrabTentacle5Launch::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float time = float(timeInState);
  packet.doFloat16(&time);
  if (!packet.isWriting()) timeInState = time;
  packet.doFloat16(&swingRate);
  packet.doVarInt(&throwsLeft);
  packet.doVarInt(&cargoType);
}

CrabSegment5Launch* CrabTentacle5Launch::getLaunchSegment() const {
  return dynamic_cast<CrabSegment5Launch*>(static_cast<QelBase*>(pLastChild));
}

void CrabTentacle5Launch::local_onStateChange() {
  // An arm whose last member is no claw (a peer's damaged arm) still swings.
  CrabSegment5Launch* claw = getLaunchSegment();
  if (!claw && state >= STATE_IDLE && state <= STATE_RELOAD)
    QEL_LOG(u"Warning: a launch arm without its claw throws nothing.");
  // One turn in seconds: rate 2 gives 0.5. A rate of zero or less falls back to 1 s instead of
  // being divided by.
  const double turn = swingRate > 0.0f ? 1.0 / double(swingRate) : 1.0;
  switch (state) {
    case STATE_IDLE:
      setPose(1);
      break;
    case STATE_THROW:
      if (claw) claw->setFlag(true);
      // The counter falls on entry, so the state is entered once more than there are throws: with
      // 2 it goes throw (1 left), reload, throw (0 left), reload, throw, idle.
      if (throwsLeft > 0) {
        --throwsLeft;
        setPose(2);
        gotoState(STATE_RELOAD, turn);
      } else {
        gotoState(STATE_IDLE, 0.0);
      }
      break;
    case STATE_RELOAD: {
      if (claw) {
        claw->setCargo(cargoType);
        claw->setLinkedObject(PlayerPick::synchronised());
      }
      setPose(3);
      const float pitch = swishFrequency(swingRate) - 1.0f;
      ObstacleRules::playAt(u"swish", local2world(V3()), pitch, pitch);
      gotoState(STATE_THROW, turn);
      break;
    }
    default: break;
  }
}

void CrabTentacle5Launch::local_buildSegments(V3 at, float angle, int32_t kind) {
  buildPlainSegments(at, angle, kind);
  auto* claw = new CrabSegment5Launch();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(claw);
  // Counted before the claw joins, so this is the number of plain joints: on a new arm kind 2 gets
  // 0.75, kinds 1 and 3 get 0.5625.
  claw->place(V3(kClawX, 0.0f, 0.0f), 1.0f, getChildCount() == 2 ? kLargeClaw : kSmallClaw, at.x < 0.0f);
  claw->sendNetPostReplicate();
  claw->sendNetPostReplicateLate();
  addMember(claw);
  gotoState(STATE_IDLE, 0.0);
}

void CrabTentacle5Launch::setPose(int32_t) {}

float CrabTentacle5Launch::swishFrequency(float rate) { return 1.0f + std::clamp((rate - 0.5f) * 2.0f, 0.0f, 1.0f); }

void CrabTentacle5Launch::local_startLaunch(float rate, double delay, int32_t throws, int32_t cargo) {
  swingRate = rate;
  throwsLeft = throws;
  cargoType = cargo;
  gotoState(STATE_THROW, delay);
}

void CrabTentacle5Launch::startLaunch(float rate, int32_t throws, int32_t cargo, double delay) {
  RPC_CrabTentacle5Launch_startLaunch::call(this, rate, delay, throws, cargo);
}

void CrabTentacle5Launch::buildSegments(V3 at, float angle, int32_t kind) {
  RPC_CrabTentacle5Launch_buildSegments::call(this, at, angle, kind);
}
