/*
 * Runs the shared life of a movement command: tick lets the subclass's update set the pose,
 * refreshes the copied target frame, ramps the influence and counts the time. getPosition and
 * getWorldHeading turn the pose into world coordinates through the live target or, once that is
 * gone, through the copy. Senders such as setTarget only issue a call; the matching local_ bodies
 * change the state. Links and curve numbers read from a packet are checked before they replace the
 * old ones.
 */
#include "nav/NavCommand.h"
#include "nav/NavigationCalls.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "object/ReplicationRole.h"
#include "world/SceneryLevel.h"
#include "nav/Navigable.h"
#include "world/GameWorld.h"
#include "nav/Navigator.h"

QEL_REGISTER_CLASS(NavCommand, QelBase, QEL_FACTORY(NavCommand));

namespace {

// 0 passes as a curve number; for the influence it means that there is no ramp.
bool isEasingCurve(int32_t type) { return type >= 0 && type < InterpolatedValue::TYPE_COUNT; }

// Gives 0 for no enemy and for an enemy without a navigator, so callers can add the result without
// a test.
float navigatorRotationOf(const Navigable* enemy) { return enemy && enemy->getNavigator() ? enemy->getNavigator()->rotation : 0.0f; }

} // namespace

NavCommand::NavCommand() : target(this) {}

NavCommand::~NavCommand() { target.set(nullptr); }

// The link can hold any QelBase, so this cast is what turns an empty link or another class into
// null.
Navigable* NavCommand::getTarget() const { return dynamic_cast<Navigable*>(target.get()); }

void NavCommand::copyTargetFrame() {
  Navigable* enemy = getTarget();
  // Returning here keeps the last copy, which is what getPosition and getWorldHeading fall back on
  // after the target is gone.
  if (!enemy) return;
  bHasTargetTransform = true;
  targetTransform = enemy->xform;
  targetRotation = navigatorRotationOf(enemy);
}

void NavCommand::tick(double time, double delta) {
  QelBase::tick(time, delta);
  update(time, delta);
  copyTargetFrame();
  // With curve 0 the influence is left alone. Otherwise it grows in a straight line and stops at
  // 1: at rate 2 and delta 0.25, a value of 0.75 would become 1.25 and is held at 1.
  if (influenceInterpolation != 0)
    influence = std::min(float(double(influenceRate) * delta + double(influence)), 1.0f);
  // A negative duration, such as the default -1, sets no time limit, and elapsed then stands
  // still. A duration of 0 ends the command in its first tick, after update has run once.
  if (duration >= 0.0) {
    elapsed += delta;
    if (elapsed >= duration) bDone = true;
  }
}

void NavCommand::update(double, double) {}

void NavCommand::start(V3, float, Navigable*) {}

V3 NavCommand::getPosition() {
  if (Navigable* enemy = getTarget()) return enemy->local2world(position);
  if (bHasTargetTransform) return transformCoord(position, targetTransform);
  return position;
}

// Adds only the navigator's rotation; unlike getPosition, it does not consult the enemy's
// transform.
float NavCommand::getWorldHeading() const {
  if (const Navigable* enemy = getTarget()) return heading + navigatorRotationOf(enemy);
  if (bHasTargetTransform) return heading + targetRotation;
  return heading;
}

void NavCommand::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  // Clears z in the sender's own member too: only x and y travel, so both sides go on from the
  // same flat point.
  if (packet.isWriting()) position.z = 0.0f;
  Wire::ioMember<Wire::PointXY>(packet, position);
  packet.doFloat16(&heading);

  // The reference is read into a local first, so a refused object never reaches target. Null is
  // accepted and clears the link.
  QelBase* linked = target.get();
  packet.doPointer2(&linked);
  if (!packet.isWriting() && !packet.hasError()) {
    if (linked && !dynamic_cast<Navigable*>(linked)) packet.failRead(u"a command target that is no enemy");
    else target.set(linked);
  }
  QelBase* runner = navigator;
  packet.doPointer2(&runner);
  if (!packet.isWriting() && !packet.hasError()) {
    if (runner && !dynamic_cast<Navigator*>(runner)) packet.failRead(u"a command's navigator of the wrong class");
    else navigator = static_cast<Navigator*>(runner);
  }

  // Goes through a local so that a number outside the curves leaves influenceInterpolation as it
  // was.
  int32_t interpolation = influenceInterpolation;
  packet.doVarInt(&interpolation);
  if (!packet.isWriting() && !packet.hasError()) {
    if (!isEasingCurve(interpolation)) packet.failRead(u"an influence curve that does not exist");
    else influenceInterpolation = interpolation;
  }
  packet.doFloat16(&influenceRate);
  packet.doFloat16(&influence);
  Wire::ioMember<Wire::Float16OfDouble>(packet, duration);
  Wire::ioMember<Wire::Float16OfDouble>(packet, elapsed);
}

void NavCommand::local_start(V3 startPosition, float startHeading, QelBase* startTarget) {
  start(startPosition, startHeading, dynamic_cast<Navigable*>(startTarget));
}

void NavCommand::local_setNavigator(Navigator* newNavigator) { navigator = newNavigator; }

void NavCommand::local_setTarget(QelBase* newTarget) {
  target.set(newTarget);
  // Copies the frame at once instead of waiting for the next tick, so a target lost in between
  // still leaves a frame to fall back on.
  if (newTarget) copyTargetFrame();
  else bHasTargetTransform = false;
}

void NavCommand::local_setDuration(double seconds) { duration = seconds; }

void NavCommand::local_restart() {
  bDone = false;
  bNeedsStart = true;
  elapsed = 0.0;
  // tick raises the influence only when there is a curve, so without one it has to start at 1 or
  // the command would stay without effect in the blend.
  influence = influenceInterpolation != 0 ? 0.0f : 1.0f;
}

void NavCommand::local_setInfluence(int32_t interpolation, float rate) {
  if (!isEasingCurve(interpolation)) {
    // Under a current replication role the bad number is answered by rejecting the call; without
    // one it is a fatal error of the local program. Both leave the old curve, rate and influence
    // in place.
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"an influence curve that does not exist");
    else QEL_FATAL(u"Unknown InterpolatedValue type (%d)", interpolation);
    return;
  }
  influenceInterpolation = interpolation;
  influenceRate = rate;
  influence = 0.0f;
}

void NavCommand::setTarget(Navigable* newTarget) { RPC_NavCommand_setTarget::call(this, newTarget); }

void NavCommand::setDuration(double seconds) { RPC_NavCommand_setDuration::call(this, seconds); }

void NavCommand::setInfluence(int32_t interpolation, float rate) {
  RPC_NavCommand_setInfluence::call(this, interpolation, rate);
}

void NavCommand::sendStart(V3 startPosition, float startHeading, Navigable* startTarget) {
  RPC_NavCommand_start::call(this, startPosition, startHeading, startTarget);
}

// Null without a navigator, and also when the navigator has no owner, so callers test the result
// before using it.
Navigable* NavCommand::getOwner() const { return navigator ? navigator->owner : nullptr; }

bool NavCommand::acceptCurve(int32_t type, const char16_t* what) {
  if (isEasingCurve(type)) return true;
  QEL_LOG(u"Warning: %s curve %d does not exist; the value is dropped.", what, type);
  return false;
}

float NavCommand::finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

V3 NavCommand::levelCameraPosition() {
  const GameWorld* GC = currentGameController();
  return GC && GC->level ? GC->level->getCameraPosition() : V3();
}

void NavCommand::ioFloat16(Packet& packet, float& member) {
  packet.doFloat16(&member);
  // Runs when writing as well, so a sender's own NaN or infinity also becomes 0 once it has been
  // written, as it does for the reader.
  member = finiteOrZero(member);
}

void NavCommand::ioPointXY(Packet& packet, V3& member) {
  if (packet.isWriting()) member.z = 0.0f;
  Wire::ioMember<Wire::PointXY>(packet, member);
  member = V3(finiteOrZero(member.x), finiteOrZero(member.y), 0.0f);
}

void NavCommand::ioLink(Packet& packet, TargetLink& link, bool (*accepts)(QelBase*), const char16_t* wrongClass) {
  QelBase* linked = link.get();
  packet.doPointer2(&linked);
  // When writing there is nothing to take over, and after a read error linked cannot be relied on,
  // so the link keeps its object.
  if (packet.isWriting() || packet.hasError()) return;
  // accepts is asked only about a real object; a null reference is valid and empties the link.
  if (linked && !accepts(linked)) packet.failRead(wrongClass);
  else link.set(linked);
}

void NavCommand::ioInterpolatedValue(Packet& packet, InterpolatedValue& member) {
  member.netSerializeState(packet);
  for (float* v : {&member.rate, &member.from, &member.to, &member.t, &member.value}) *v = finiteOrZero(*v);
}

// Stricter than local_start, which quietly turns an object of another class into no target: here
// such an object rejects the whole call and the command is not started. A null target is allowed.
void local_NavCommand_startByCall(NavCommand* target, V3 startPosition, float startHeading, QelBase* startTarget) {
  auto* enemy = dynamic_cast<Navigable*>(startTarget);
  if (startTarget && !enemy) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a start target that is no enemy");
    return;
  }
  target->local_start(startPosition, startHeading, enemy);
}
