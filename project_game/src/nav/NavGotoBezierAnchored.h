#pragma once
// A route fixed in the level: each point is moved by the anchor (the level
// item's position) less the level camera's position, so that the route
// stays where it is in the world while the camera travels.

#include "base/V3.h"
#include "nav/NavGotoBezier.h"

class NavGotoBezierAnchored : public NavGotoBezier {
  QEL_DECLARE_CLASS(NavGotoBezierAnchored)

 public:
  // The route's step, then the anchor's shift.
  void update(double time, double delta) override;
  // The route's state, then anchor x and y as 16-bit floats (z cleared).
  void netSerializeState(Packet& packet) override;

  V3 anchor;

 protected:
  // The anchor less the level camera's position.
  V3 routeShift() const override;
};
