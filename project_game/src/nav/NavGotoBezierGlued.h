#pragma once
// A route whose chosen vertices (the first, the last or all of them) are
// moved at the start against the level camera's travel since the speed was
// set, so that they stay put in the level while the route was queued.

#include "base/V3.h"
#include "nav/NavGotoBezier.h"

class NavGotoBezierGlued : public NavGotoBezier {
  QEL_DECLARE_CLASS(NavGotoBezierGlued)

 public:
  // The glued vertices shifted by the camera's travel, then the route's start.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // The route's state, then the three glue bits in order, then cameraAtSetup
  // x and y as 16-bit floats (z cleared).
  void netSerializeState(Packet& packet) override;
  // The speed, and a snapshot of the level camera's position.
  void local_setSpeed(float newSpeed, bool timeBased) override;
  // The same, for the call class of this command's own set-up.
  void local_setup(float newSpeed, bool timeBased);

  bool bGlueFirstPoint = false;
  bool bGlueLastPoint = false;
  bool bGlueAllPoints = false;
  V3 cameraAtSetup;
};
