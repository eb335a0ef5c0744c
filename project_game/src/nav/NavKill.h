#pragma once
// The end of a chain: where the role is not a client, the owning enemy is
// marked dead in the frame this command becomes current and its parent
// releases it, without the kill's points and drops. Until the removal
// reaches a client its copy stays at the inherited pose.

#include "nav/NavCommand.h"

class NavKill : public NavCommand {
  QEL_DECLARE_CLASS(NavKill)

 public:
  void update(double time, double delta) override;
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
};
