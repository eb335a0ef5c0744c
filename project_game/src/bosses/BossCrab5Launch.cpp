/*
 * Puts the crab in play with four launching arms, a flight path and two attacks that take turns.
 * local_construct adds the arms as group members and also links them in tentacles, so that arm can
 * find each by its index and a packet can carry the links. It then starts a descent from above the
 * screen and a sway, and schedules the first force field. From there local_onStateChange keeps the
 * fight going, since each of the two states books the other.
 */
#include "bosses/BossCrab5Launch.h"

#include <numbers>

#include "audio/SoundChannel.h"
#include "bosses/CrabTentacle5LaunchA.h"
#include "bosses/CrabTentacle5LaunchB.h"
#include "bullets/BulletForceField.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "rpc/BossCrab5LaunchRPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BossCrab5Launch, BossCrab5, QEL_FACTORY(BossCrab5Launch));

namespace BossCrab5LaunchFile {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDown = -kPi / 2.0f;
constexpr int32_t kInfluenceEasing = 6;
constexpr float kInfluenceRate = 0.5f;
constexpr double kDescentSeconds = 2.0;
constexpr float kSwayReach = 50.0f;
constexpr float kSwaySpeed = 0.125f;

struct Arm {
  bool bUpper;
  float x, y, angle;
};
// Arms 1 to 4: kind, place in the boss's frame and angle.
constexpr Arm kArms[BossCrab5Launch::kArms] = {
    {true, 90.0f, 30.0f, 0.0f},
    {true, -90.0f, 30.0f, kPi},
    {false, 75.0f, -50.0f, 0.0f},
    {false, -75.0f, -50.0f, kPi},
};

// Takes the playfield as centred on 0, so that its top equals half its height. Without a
// controller the result is 0 and the whole flight path lies around the origin.
float halfHeight() {
  const GameWorld* controller = currentGameController();
  return controller ? controller->getPlayfieldRect().top : 0.0f;
}

// Creates and registers the object, but leaves both post-replicate steps to the caller.
template <class T>
T* made() {
  T* object = new T();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
  return object;
}

}  // namespace BossCrab5LaunchFile

namespace BL = BossCrab5LaunchFile;

BossCrab5Launch::BossCrab5Launch() {
  for (TargetLink& link : tentacles) link.pOwner = this;
}

CrabTentacle5Launch* BossCrab5Launch::arm(int32_t k) const {
  // Gives null for an index out of range, an empty link or an object of another class, so callers
  // must test the result.
  return k >= 0 && k < kArms ? dynamic_cast<CrabTentacle5Launch*>(tentacles[k].get()) : nullptr;
}

void BossCrab5Launch::netSerializeState(Packet& packet) {
  BossCrab5::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float time = float(timeInState);
  packet.doFloat16(&time);
  // Only a reader takes the shortened time; the writer keeps its full precision.
  if (!packet.isWriting()) timeInState = time;
  for (TargetLink& link : tentacles) {
    QelBase* linked = link.get();
    packet.doPointer2(&linked);
    // A failed read leaves the link as it was. The loop goes on after a refused link too, so each
    // remaining link still reads its own place in the packet.
    if (packet.isWriting() || packet.hasError()) continue;
    if (!linked || dynamic_cast<CrabTentacle5Launch*>(linked)) link.set(linked);
    else QEL_LOG(u"Warning: the crab's arm link names no launch arm; it is skipped.");
  }
}

void BossCrab5Launch::local_construct() {
  BossCrab5::local_construct();
  maxHealth = kHealth;
  local_setHealth(kHealth, -1);
  for (int32_t k = 0; k < kArms; ++k) {
    const BL::Arm& a = BL::kArms[k];
    // The cast gives both branches of the conditional a common pointer type, which two sibling
    // classes do not have by themselves.
    CrabTentacle5Launch* arm = a.bUpper ? static_cast<CrabTentacle5Launch*>(BL::made<CrabTentacle5LaunchB>())
                                        : BL::made<CrabTentacle5LaunchA>();
    arm->buildSegments(V3(a.x, a.y, 0.0f), a.angle, 2);
    arm->sendNetPostReplicate();
    arm->sendNetPostReplicateLate();
    addMember(arm);
    // Membership puts the arm in the group; the link keeps its index, on which the volley and the
    // packet rely.
    tentacles[k].set(arm);
  }
  if (navigator) {
    const float hh = BL::halfHeight();
    navigator->setLoopMode(3);
    navigator->setOrientationMode(4);
    // With a half height of 400 the boss starts at y = 800, well above the top edge, comes down to
    // 200 in 2 seconds and then sways between x = 50 and x = -50 around that height.
    navigator->setPosition(V3(0.0f, 2.0f * hh, 0.0f), BL::kDown, nullptr);
    auto* descent = BL::made<NavPoint>();
    descent->setup(V3(0.0f, hh / 2.0f, 0.0f), BL::kDown);
    descent->sendNetPostReplicate();
    descent->sendNetPostReplicateLate();
    descent->setInfluence(BL::kInfluenceEasing, BL::kInfluenceRate);
    descent->setDuration(BL::kDescentSeconds);
    navigator->startCommand(descent);
    auto* sway = BL::made<NavGotoBezier>();
    sway->setSpeed(BL::kSwaySpeed, true);
    sway->sendNetPostReplicate();
    sway->sendNetPostReplicateLate();
    const V3 down(0.0f, -BL::kSwayReach, 0.0f);
    sway->setPath(V3(BL::kSwayReach, hh / 2.0f, 0.0f), down);
    sway->setPath(V3(-BL::kSwayReach, hh / 2.0f, 0.0f), down);
    sway->addPathSegment();
    sway->setInfluence(BL::kInfluenceEasing, BL::kInfluenceRate);
    navigator->startCommand(sway);
  }
  gotoState(STATE_FORCE_FIELD, kFirstAttack);
}

void BossCrab5Launch::local_onStateChange() {
  switch (state) {
    case STATE_FORCE_FIELD: {
      if (soundSlot.pChannel) soundSlot.pChannel->setFrequencyScale(kEngineFast, kEngineSlide);
      // The server alone makes the field and sends it. The engine's change above and the booking
      // of the volley below are not tied to that test, so a client's state machine moves on as
      // well.
      ClientScope client;
      GameWorld* controller = currentGameController();
      if (!client.bActive && controller && controller->enemyBulletLayer) {
        auto* field = BL::made<BulletForceField2>();
        field->launch(this, position, kFieldRadius, kFieldRate, kFieldGrowth);
        field->sendNetPostReplicate();
        field->sendNetPostReplicateLate();
        controller->enemyBulletLayer->sendAddChild(field);
        // The clients take it before their tick: the server's copy makes this frame's step too.
        controller->tickAddedInLayerTick(field, this);
      }
      gotoState(STATE_VOLLEY, kForceFieldSeconds);
      break;
    }
    case STATE_VOLLEY:
      if (soundSlot.pChannel) soundSlot.pChannel->setFrequencyScale(1.0f, kEngineSlide);
      for (int32_t k = 0; k < kArms; ++k) {
        // The arms get 0, 1, 2 and 3 as the last argument, so no two are started alike. Nothing
        // here tests for the server: each side that runs the change starts its own copies. A
        // missing arm costs a log line, and the others still throw.
        if (CrabTentacle5Launch* a = arm(k)) a->startLaunch(kVolleyRate, kVolleyThrows, 1, double(k));
        else QEL_LOG(u"Warning: the crab has no launch arm %d; it is skipped.", k + 1);
      }
      gotoState(STATE_FORCE_FIELD, kVolleySeconds);
      break;
    // Another state books nothing, so the cycle rests there.
    default: break;
  }
}

void BossCrab5Launch::construct() { RPC_BossCrab5Launch_construct::call(this); }
