/*
 * Keeps the camera position from set-up beside the point and derives the position from both, so no
 * rounding error builds up.
 */
#include "nav/NavScreenPoint.h"
#include "nav/NavigationCalls.h"

QEL_REGISTER_CLASS(NavScreenPoint, NavCommand, QEL_FACTORY(NavScreenPoint));

// Camera x going from 10 to 40 turns point x 100 into 70.
void NavScreenPoint::update(double, double) { position = point - (levelCameraPosition() - cameraAtStart); }

void NavScreenPoint::netSerializeState(Packet& packet) {
  NavCommand::netSerializeState(packet);
  ioPointXY(packet, point);
  ioPointXY(packet, cameraAtStart);
}

void NavScreenPoint::local_setup(V3 newPoint, float pointHeading) {
  position = point = newPoint;
  heading = pointHeading;
  cameraAtStart = levelCameraPosition();
}

void NavScreenPoint::setup(V3 newPoint, float pointHeading) {
  RPC_NavScreenPoint_setup::call(this, newPoint, pointHeading);
}
