#pragma once
// A point held on the screen: the set-up's point, moved every frame against
// the level camera's travel since it was set, with the heading left alone.

#include "base/V3.h"
#include "nav/NavCommand.h"

class NavScreenPoint : public NavCommand {
  QEL_DECLARE_CLASS(NavScreenPoint)

 public:
  // The point less the camera's travel since cameraAtStart.
  void update(double time, double delta) override;
  // The command's state, then point x, y and cameraAtStart x, y as 16-bit
  // floats (both z cleared).
  void netSerializeState(Packet& packet) override;
  // The point and heading, and the camera's position now.
  void local_setup(V3 newPoint, float pointHeading);
  // Sends the call that every side runs.
  void setup(V3 newPoint, float pointHeading);

  V3 point;
  V3 cameraAtStart;
};
