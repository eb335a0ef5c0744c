#pragma once
// A drift at a steady velocity from the inherited position, heading along
// it. Where the role is not a client and bRemoveWhenOffscreen is set, an
// owner that has left the visible field and moves away from it is removed
// (without a kill).

#include "base/V3.h"
#include "nav/NavCommand.h"

class NavMoveLinear : public NavCommand {
  QEL_DECLARE_CLASS(NavMoveLinear)

 public:
  void update(double time, double delta) override;
  // The inherited position; the heading along the velocity.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // The command's state, then velocity x, y as 16-bit floats (z cleared),
  // then bRemoveWhenOffscreen as a bit.
  void netSerializeState(Packet& packet) override;
  void local_setup(V3 newVelocity, bool removeWhenOffscreen);
  // Sends the call that every side runs.
  void setup(V3 newVelocity, bool removeWhenOffscreen);

  bool bRemoveWhenOffscreen = false;
  V3 velocity;

 private:
  // True when the position lies outside the visible field on a side the
  // velocity does not come back from.
  bool isLeavingVisibleField() const;
};
