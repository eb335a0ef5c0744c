#pragma once
// A command that rests at one point with one heading: where a navigator is
// placed before its first movement. It never ends by itself.

#include "base/V3.h"
#include "nav/NavCommand.h"

class NavPoint : public NavCommand {
  QEL_DECLARE_CLASS(NavPoint)

 public:
  // Point and heading.
  void local_setup(V3 point, float pointHeading);
  // Sends the call that every side runs.
  void setup(V3 point, float pointHeading);
};
