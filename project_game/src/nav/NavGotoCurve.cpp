/*
 * Builds a new path of two vertices at each start, ending at a point drawn within the set-up's
 * range, and runs the base route over it. The draws advance the generator of the current network
 * role, so each start takes its y and x from a shared sequence and the order of starts matters to
 * every peer.
 */
#include "nav/NavGotoCurve.h"
#include "nav/NavigationCalls.h"

#include <cmath>

#include "base/LogicalScreen.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "world/GameWorld.h"
#include "world/GameObject.h"

QEL_REGISTER_CLASS(NavGotoCurve, NavGotoBezier, QEL_FACTORY(NavGotoCurve));

namespace {

// A draw of the session's generator up to max; 0 outside a network role.
float drawUpTo(float max) {
  auto* role = dynamic_cast<NetRole*>(ReplicationRole::current);
  // Without such a role the draw is 0, which puts the target at rangeX1, rangeY2.
  return role ? role->netRandom.getF(max) : 0.0f;
}

// The right and top edges of the play field: the logical screen's halves at
// the camera's distance, the same on every peer whatever its window.
V3 playfieldHalfSize() {
  if (const GameWorld* GC = currentGameController()) {
    const GameWorld::Rect r = GC->getPlayfieldRect();
    return V3(r.right, r.top, 0.0f);
  }
  return V3(float(kLogicalScreenWidth / 2), float(kLogicalScreenHeight / 2), 0.0f);
}

} // namespace

void NavGotoCurve::start(V3 startPosition, float startHeading, Navigable* startTarget) {
  path.segments.releaseChildren();
  path.length = 0.0f;
  path.bLooping = false;
  // A vertex left pending from earlier set-up would otherwise pair with the first one added below.
  path.bHasPendingVertex = false;
  // y is drawn before x; swapping them would give a different target from the same generator
  // state. Each value begins at one bound and adds a part of the span: for x from -0.5 to 0.5, a
  // draw of 0.25 gives -0.25.
  float y = rangeY2 + drawUpTo(rangeY1 - rangeY2);
  float x = rangeX1 + drawUpTo(rangeX2 - rangeX1);
  if (!bAbsoluteRange) {
    const V3 half = playfieldHalfSize();
    x *= half.x;
    y *= half.y;
  }
  // A position inherited under another target is in that target's frame and has no meaning in this
  // one, so the route begins at the origin.
  const V3 from = startTarget == getTarget() ? startPosition : V3();
  // The end tangent follows the straight line from the start to the drawn point, while the first
  // tangent follows the inherited heading.
  const float a = std::atan2(y - from.y, x - from.x);
  local_setPath(from, V3(std::cos(startHeading), std::sin(startHeading), 0.0f) * tangentLength);
  local_setPath(V3(x, y, 0.0f), V3(std::cos(a), std::sin(a), 0.0f) * tangentLength);
  NavGotoBezier::start(startPosition, startHeading, startTarget);
}

void NavGotoCurve::netSerializeState(Packet& packet) {
  NavGotoBezier::netSerializeState(packet);
  for (float* v : {&rangeX1, &rangeY1, &rangeX2, &rangeY2}) {
    Wire::ioMember<Wire::Float32>(packet, *v);
    *v = finiteOrZero(*v);
  }
  ioFloat16(packet, tangentLength);
  packet.doBoolean(&bAbsoluteRange);
}

void NavGotoCurve::local_setup(float newSpeed, bool timeBased, float x1, float y1, float x2, float y2,
                               float newTangentLength) {
  local_setSpeed(newSpeed, timeBased);
  rangeX1 = finiteOrZero(x1);
  rangeY1 = finiteOrZero(y1);
  rangeX2 = finiteOrZero(x2);
  rangeY2 = finiteOrZero(y2);
  tangentLength = finiteOrZero(newTangentLength);
  bAbsoluteRange = false;
  // One bound is enough to make all four absolute: 0.5, 0.5, 12, 1 are world units, while a bound
  // of exactly 10 still counts as a fraction.
  for (float v : {rangeX1, rangeY1, rangeX2, rangeY2}) bAbsoluteRange = bAbsoluteRange || std::fabs(v) > ABSOLUTE_RANGE_ABOVE;
}

void NavGotoCurve::setup(float newSpeed, bool timeBased, float x1, float y1, float x2, float y2,
                         float newTangentLength) {
  RPC_NavGotoCurve_setup::call(this, newSpeed, timeBased, x1, y1, x2, y2, newTangentLength);
}
