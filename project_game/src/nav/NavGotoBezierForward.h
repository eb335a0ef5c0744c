#pragma once
// A route that leaves along the inherited heading: its path's first vertex
// becomes the inherited position, its tangent that heading at the given
// length.

#include "nav/NavGotoBezier.h"

class NavGotoBezierForward : public NavGotoBezier {
  QEL_DECLARE_CLASS(NavGotoBezierForward)

 public:
  // Vertex 0 from the inherited pose, then the route's start.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // The route's state, then distance as a 16-bit float.
  void netSerializeState(Packet& packet) override;

  void local_setup(float newSpeed, bool timeBased, float newDistance);
  // Sends the call that every side runs.
  void setup(float newSpeed, bool timeBased, float newDistance);

  float distance = 0.0f;
};
