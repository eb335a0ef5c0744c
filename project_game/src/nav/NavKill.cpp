#include "nav/NavKill.h"
#include "nav/NavigationCalls.h"

#include "object/ClientScope.h"

QEL_REGISTER_CLASS(NavKill, NavCommand, QEL_FACTORY(NavKill));

void NavKill::update(double, double) {
  ClientScope scope;
  if (scope.bActive) return;
  if (Enemy* owner = getOwner()) owner->bDead = true;
}

void NavKill::start(V3 startPosition, float startHeading, Enemy*) {
  position = startPosition;
  heading = startHeading;
}
