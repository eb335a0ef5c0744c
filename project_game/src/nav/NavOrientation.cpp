/*
 * Takes the inherited pose as the point to hold, together with the camera's position at that
 * moment, from which the camera's travel is counted.
 */
#include "nav/NavOrientation.h"
#include "nav/NavigationCalls.h"

QEL_REGISTER_CLASS(NavOrientation, NavScreenPoint, QEL_FACTORY(NavOrientation));

void NavOrientation::start(V3 startPosition, float startHeading, Navigable*) {
  position = point = startPosition;
  heading = startHeading;
  cameraAtStart = levelCameraPosition();
}

void NavOrientation::local_setup(float orientation) { heading = finiteOrZero(orientation); }

void NavOrientation::setup(float orientation) { RPC_NavOrientation_setup::call(this, orientation); }
