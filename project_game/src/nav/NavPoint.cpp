/*
 * Stores a fixed pose in the command's inherited position and heading: setup sends it, local_setup
 * writes it.
 */
#include "nav/NavPoint.h"
#include "nav/NavigationCalls.h"

QEL_REGISTER_CLASS(NavPoint, NavCommand, QEL_FACTORY(NavPoint));

void NavPoint::local_setup(V3 point, float pointHeading) {
  position = point;
  heading = pointHeading;
}

void NavPoint::setup(V3 point, float pointHeading) { RPC_NavPoint_setup::call(this, point, pointHeading); }
