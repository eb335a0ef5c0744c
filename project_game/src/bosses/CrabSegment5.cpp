/*
 * Turns the joints of an arm and chains their frames. setAngle and place send calls whose local
 * forms only store values; tick later starts the turn, eases the angle and passes the frame on to
 * the next joint.
 */
#include "bosses/CrabSegment5.h"

#include <cmath>

#include "object/Packet.h"
#include "rpc/CrabSegment5RPCTable.h"

QEL_REGISTER_CLASS(CrabSegment5, Enemy, QEL_FACTORY(CrabSegment5));

CrabSegment5::CrabSegment5() {
  jointAngle.bClamp = true;
}

float CrabSegment5::wrapHalfTurn(float a) {
  constexpr float kPi = InterpolatedValue::PI;
  constexpr float kTwoPi = InterpolatedValue::TWO_PI;
  // Subtracting a turn from an infinity leaves it unchanged, so the loops would never end. For
  // finite input, 3.5 becomes about -2.78, and pi itself becomes -pi.
  if (!std::isfinite(a)) return 0.0f;
  while (a >= kPi) a -= kTwoPi;
  while (a < -kPi) a += kTwoPi;
  return a;
}

void CrabSegment5::tick(double time, double delta) {
  // A negative delay means that no turn is waiting. A delay of 0 still counts as waiting and
  // starts the turn on the next tick; afterwards the value stays negative, so the target is set
  // once.
  if (!(turnDelay < 0.0)) {
    turnDelay -= delta;
    if (turnDelay < 0.0) jointAngle.setTarget(pendingTarget, 0.0f);
  }
  jointAngle.tick(time, delta);
  rotation.z = jointAngle.value;
  updateXform();
  // Done after the angle has moved, so that the next joint gets this tick's frame. The cast gives
  // null at the end of the chain.
  if (auto* next = dynamic_cast<Renderable*>(static_cast<QelBase*>(pNext))) next->setPostXform(jointXform());
  tickRules(time, delta);
}

Matrix4 CrabSegment5::jointXform() {
  Matrix4 m = preXform;
  buildLocalMatrix(m);
  return m * postXform;
}

void CrabSegment5::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  float delay = float(turnDelay);
  packet.doFloat16(&delay);
  if (!packet.isWriting()) turnDelay = double(delay);
  packet.doFloat16(&pendingTarget);
  packet.doFloat16(&size);
  jointAngle.netSerializeWithType(packet);
  packet.doBoolean(&bMirrored);
}

void CrabSegment5::local_place(V3 at, float newScale, float newSize, bool mirrored) {
  Enemy::local_construct();
  position = V3(at.x, at.y, 0.0f);
  updateXform();
  setScale(newScale, newScale, scale.z);
  size = newSize;
  bMirrored = mirrored;
}

void CrabSegment5::local_setAngle(float angle, float delay, float rate) {
  jointAngle.rate = rate;
  turnDelay = double(delay);
  // Negated before wrapping, so the range holds for mirrored joints too: -pi turns into pi and is
  // wrapped back to -pi.
  pendingTarget = wrapHalfTurn(bMirrored ? -angle : angle);
}

void CrabSegment5::place(V3 at, float newScale, float newSize, bool mirrored) {
  RPC_CrabSegment5_place::call(this, at, newScale, newSize, mirrored);
}

void CrabSegment5::setAngle(float angle, float delay, float rate) {
  RPC_CrabSegment5_setAngle::call(this, angle, delay, rate);
}
