/*
 * Corrects chosen vertices for the camera's travel while the command waited. Setting the speed
 * takes the camera snapshot, and the start compares it with the camera's position now, so the
 * speed has to be set before the start.
 */
#include "nav/NavGotoBezierGlued.h"
#include "nav/NavigationCalls.h"

#include "object/Packet.h"

QEL_REGISTER_CLASS(NavGotoBezierGlued, NavGotoBezier, QEL_FACTORY(NavGotoBezierGlued));

void NavGotoBezierGlued::start(V3 startPosition, float startHeading, Navigable* startTarget) {
  const V3 shift = levelCameraPosition() - cameraAtSetup;
  // A path of n segments has n + 1 vertices, so the last index equals the segment count and the
  // loop includes it.
  const int32_t last = path.getSegmentCount();
  for (int32_t i = 0; last > 0 && i <= last; ++i) {
    if (!(bGlueAllPoints || (i == 0 && bGlueFirstPoint) || (i == last && bGlueLastPoint))) continue;
    V3 point, tangent;
    path.getVertex(i, &point, &tangent);
    // With the camera moved from x 100 to 130 the shift is 30, and a vertex at 50 goes to 20. The
    // tangent is relative and stays.
    path.setVertex(i, point - shift, tangent);
  }
  NavGotoBezier::start(startPosition, startHeading, startTarget);
}

void NavGotoBezierGlued::netSerializeState(Packet& packet) {
  NavGotoBezier::netSerializeState(packet);
  packet.doBoolean(&bGlueFirstPoint);
  packet.doBoolean(&bGlueLastPoint);
  packet.doBoolean(&bGlueAllPoints);
  ioPointXY(packet, cameraAtSetup);
}

void NavGotoBezierGlued::local_setSpeed(float newSpeed, bool timeBased) {
  NavGotoBezier::local_setSpeed(newSpeed, timeBased);
  cameraAtSetup = levelCameraPosition();
}

void NavGotoBezierGlued::local_setup(float newSpeed, bool timeBased) { local_setSpeed(newSpeed, timeBased); }
