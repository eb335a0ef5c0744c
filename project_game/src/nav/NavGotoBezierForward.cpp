/*
 * Bends a prepared path so that it begins at the inherited pose, then hands over to the base's
 * start. The distance from the set-up is the length of the first tangent: heading 0 and distance
 * 50 give (50, 0).
 */
#include "nav/NavGotoBezierForward.h"
#include "nav/NavigationCalls.h"

#include <cmath>

#include "object/Packet.h"

QEL_REGISTER_CLASS(NavGotoBezierForward, NavGotoBezier, QEL_FACTORY(NavGotoBezierForward));

void NavGotoBezierForward::start(V3 startPosition, float startHeading, Navigable* startTarget) {
  // This has to come before the base's start, which reads the path's length for the rate. A path
  // without a segment is left to the base's warning.
  if (path.getSegmentCount() > 0)
    path.setVertex(0, startPosition, V3(std::cos(startHeading), std::sin(startHeading), 0.0f) * distance);
  NavGotoBezier::start(startPosition, startHeading, startTarget);
}

void NavGotoBezierForward::netSerializeState(Packet& packet) {
  NavGotoBezier::netSerializeState(packet);
  ioFloat16(packet, distance);
}

void NavGotoBezierForward::local_setup(float newSpeed, bool timeBased, float newDistance) {
  local_setSpeed(newSpeed, timeBased);
  distance = finiteOrZero(newDistance);
}

void NavGotoBezierForward::setup(float newSpeed, bool timeBased, float newDistance) {
  RPC_NavGotoBezierForward_setup::call(this, newSpeed, timeBased, newDistance);
}
