#pragma once
// The inherited pose held on the screen against the level camera's travel.
// Its set-up stores an orientation into the heading, which the start then
// replaces with the inherited heading, so the chain keeps its heading.

#include "nav/NavScreenPoint.h"

class NavOrientation : public NavScreenPoint {
  QEL_DECLARE_CLASS(NavOrientation)

 public:
  // The point and heading inherited, and the camera's position now.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  void local_setup(float orientation);
  // Sends the call that every side runs.
  void setup(float orientation);
};
