/*
 * Moves straight between two points by the eased progress. The start fixes from, the heading and
 * the rate using to, so the set-up has to come first. Each update works from the two ends, not the
 * last position, so rounding does not build up.
 */
#include "nav/NavGotoPoint.h"
#include "nav/NavigationCalls.h"

#include <cmath>

#include "gfx/VertexBuffer.h"
#include "object/Packet.h"

QEL_REGISTER_CLASS(NavGotoPoint, NavGoto, QEL_FACTORY(NavGotoPoint));

void NavGotoPoint::update(double, double delta) {
  advanceProgress(delta);
  // From x 10 to 30, an eased progress of 0.25 gives 15.
  position = from + (to - from) * easedProgress();
}

void NavGotoPoint::start(V3 startPosition, float, Navigable*) {
  from = startPosition;
  heading = std::atan2(to.y - from.y, to.x - from.x);
  startProgress((to - from).length());
}

void NavGotoPoint::render() {
  constexpr UColor kLine = 0xffffff00u;
  drawLine(from.x, from.y, to.x, to.y, kLine, kLine);
}

void NavGotoPoint::netSerializeState(Packet& packet) {
  NavGoto::netSerializeState(packet);
  ioPointXY(packet, from);
  ioPointXY(packet, to);
}

void NavGotoPoint::local_setup(float newSpeed, bool timeBased, V3 point) {
  local_setSpeed(newSpeed, timeBased);
  to = V3(finiteOrZero(point.x), finiteOrZero(point.y), 0.0f);
}

void NavGotoPoint::setup(float newSpeed, bool timeBased, V3 point) {
  RPC_NavGotoPoint_setup::call(this, newSpeed, timeBased, point);
}
