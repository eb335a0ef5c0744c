#pragma once
// A straight move from the inherited position to a point, with the heading
// towards the point fixed for the whole move. Settled, it stays at the point.

#include "base/V3.h"
#include "nav/NavGoto.h"

class NavGotoPoint : public NavGoto {
  QEL_DECLARE_CLASS(NavGotoPoint)

 public:
  // The progress step, then the eased point between from and to.
  void update(double time, double delta) override;
  // from, the heading and the rate. A speed-based move to its own start
  // ends at once.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // A line from the start to the point.
  void render() override;
  // The route's state, then from x, y and to x, y as 16-bit floats (z cleared).
  void netSerializeState(Packet& packet) override;

  void local_setup(float newSpeed, bool timeBased, V3 point);
  // Sends the call that every side runs.
  void setup(float newSpeed, bool timeBased, V3 point);

  V3 from;
  V3 to;
};
