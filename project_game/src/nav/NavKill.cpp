#include "nav/NavKill.h"
#include "nav/NavigationCalls.h"

#include "object/ClientScope.h"
#include "nav/Navigable.h"

QEL_REGISTER_CLASS(NavKill, NavCommand, QEL_FACTORY(NavKill));

void NavKill::update(double, double) {
  ClientScope scope;
  if (scope.bActive) return;
  if (Navigable* owner = getOwner()) owner->bDead = true;
}

void NavKill::start(V3 startPosition, float startHeading, Navigable*) {
  position = startPosition;
  heading = startHeading;
}
