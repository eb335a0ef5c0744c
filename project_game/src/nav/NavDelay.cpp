/*
 * Holds the pose it was started with; the wait is the base's duration, counted in
 * NavCommand::tick, so a negative delay never runs out.
 */
#include "nav/NavDelay.h"
#include "nav/NavigationCalls.h"

QEL_REGISTER_CLASS(NavDelay, NavCommand, QEL_FACTORY(NavDelay));

void NavDelay::start(V3 startPosition, float startHeading, Navigable*) {
  position = startPosition;
  heading = startHeading;
}

void NavDelay::local_setup(double delay) { local_setDuration(delay); }

void NavDelay::setup(double delay) { RPC_NavDelay_setup::call(this, delay); }
