#pragma once
// The end of a chain: where the role is not a client, the owning enemy is
// removed at the start of the tick after the one in which this command
// becomes current (at once without a game world), without the kill's points
// and drops: what ticked before it in that frame, and read it, did so on
// every side. Until the removal reaches a client its copy stays at the
// inherited pose.

#include "nav/NavCommand.h"

class NavKill : public NavCommand {
  QEL_DECLARE_CLASS(NavKill)

 public:
  void update(double time, double delta) override;
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
};
