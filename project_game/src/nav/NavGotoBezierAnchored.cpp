/*
 * Moves the point that the base route has just set by one shift, which the base's render also adds
 * to its strip, so the line drawn matches the flight.
 */
#include "nav/NavGotoBezierAnchored.h"
#include "nav/NavigationCalls.h"


QEL_REGISTER_CLASS(NavGotoBezierAnchored, NavGotoBezier, QEL_FACTORY(NavGotoBezierAnchored));

void NavGotoBezierAnchored::update(double time, double delta) {
  NavGotoBezier::update(time, delta);
  position += routeShift();
}

V3 NavGotoBezierAnchored::routeShift() const { return anchor - levelCameraPosition(); }

void NavGotoBezierAnchored::netSerializeState(Packet& packet) {
  NavGotoBezier::netSerializeState(packet);
  ioPointXY(packet, anchor);
}
