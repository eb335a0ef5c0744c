/*
 * Takes its owner out of the game by its update; the start only keeps the inherited pose for the
 * time until then.
 */
#include "nav/NavKill.h"
#include "nav/NavigationCalls.h"

#include "object/ClientScope.h"
#include "nav/Navigable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(NavKill, NavCommand, QEL_FACTORY(NavKill));

void NavKill::update(double, double) {
  ClientScope scope;
  if (scope.bActive) return;
  Navigable* owner = getOwner();
  if (!owner) return;
  // Queued, so the owner is not taken away in the middle of its own update.
  if (GameWorld* world = currentGameController()) world->removeAtNextTick(owner);
  else owner->bDead = true;
}

void NavKill::start(V3 startPosition, float startHeading, Navigable*) {
  position = startPosition;
  heading = startHeading;
}
