#pragma once
// A wait: the inherited pose held for the duration that the set-up gives.

#include "nav/NavCommand.h"

class NavDelay : public NavCommand {
  QEL_DECLARE_CLASS(NavDelay)

 public:
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // The duration.
  void local_setup(double delay);
  // Sends the call that every side runs.
  void setup(double delay);
};
