/*
 * Adds a constant velocity to the position and, where asked, marks an owner that has left the view
 * as dead. The velocity has to be set before the start, which takes the heading from it once; the
 * updates do not turn it.
 */
#include "nav/NavMoveLinear.h"
#include "nav/NavigationCalls.h"

#include <cmath>

#include "object/ClientScope.h"
#include "object/QelCore.h"
#include "nav/Navigable.h"
#include "world/GameWorld.h"
#include "world/GameObject.h"

QEL_REGISTER_CLASS(NavMoveLinear, NavCommand, QEL_FACTORY(NavMoveLinear));

bool NavMoveLinear::isLeavingVisibleField() const {
  const GameWorld* GC = currentGameController();
  if (!GC) return false;
  const GameWorld::Rect& r = GC->visibleRect;
  // One side is enough. Beyond the right edge, a velocity x of -50 leads back and does not count,
  // but 0 does, as the owner would never return.
  return (position.x > r.right && velocity.x >= 0.0f) || (position.x < r.left && velocity.x <= 0.0f) ||
         (position.y > r.top && velocity.y >= 0.0f) || (position.y < r.bottom && velocity.y <= 0.0f);
}

void NavMoveLinear::update(double, double delta) {
  position += velocity * float(delta);
  if (!bRemoveWhenOffscreen) return;
  ClientScope scope;
  Navigable* owner = getOwner();
  if (scope.bActive || !owner) return;
  const int32_t frame = qelCore ? qelCore->frameNumber : 0;
  // The frame number is stored with the owner's visibility, so a result already stamped with this
  // frame is used again instead of being worked out twice.
  if (owner->visibilityFrame != frame) {
    owner->updateVisibility();
    owner->visibilityFrame = frame;
  }
  // Both tests are needed: being out of view alone would also remove an enemy still on its way in,
  // and the position alone one that still counts as visible.
  if (!owner->bVisible && isLeavingVisibleField()) owner->bDead = true;
}

void NavMoveLinear::start(V3 startPosition, float, Navigable*) {
  position = startPosition;
  heading = std::atan2(velocity.y, velocity.x);
}

void NavMoveLinear::netSerializeState(Packet& packet) {
  NavCommand::netSerializeState(packet);
  ioPointXY(packet, velocity);
  packet.doBoolean(&bRemoveWhenOffscreen);
}

void NavMoveLinear::local_setup(V3 newVelocity, bool removeWhenOffscreen) {
  velocity = V3(finiteOrZero(newVelocity.x), finiteOrZero(newVelocity.y), 0.0f);
  bRemoveWhenOffscreen = removeWhenOffscreen;
}

void NavMoveLinear::setup(V3 newVelocity, bool removeWhenOffscreen) {
  RPC_NavMoveToPoint_setup::call(this, newVelocity, removeWhenOffscreen);
}
