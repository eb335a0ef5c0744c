/*
 * Keeps a register of live worlds from which the current role's controller is found, queues work
 * that must wait for a set moment of the frame, and computes clamps and ray exits for play-field
 * rectangles. The two queues hold links, which are tested again when they run because an object
 * may go while it waits. Each queue is swapped out before it runs, so requests made meanwhile wait
 * for the next run.
 */
#include "world/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "base/RememberedCast.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "world/BackgroundScreen.h"
#include "world/GameObject.h"
#include "world/HudScreen.h"

namespace {

// The game worlds that exist, oldest first: one per role of a session at most.
std::vector<GameWorld*>& liveWorlds() {
  static std::vector<GameWorld*> worlds;
  return worlds;
}

} // namespace

GameWorld::GameWorld() : backgroundDirection(1.0f, 6, true) {
  backgroundDirection.set(InterpolatedValue::HALF_PI);
  liveWorlds().push_back(this);
}

GameWorld::~GameWorld() { std::erase(liveWorlds(), this); }

int32_t GameWorld::layerIndexOf(const QelBase* object) const {
  const std::array<QelBase*, LAYER_COUNT> all = layers();
  for (; object; object = object->getParent())
    for (int32_t i = 0; i < LAYER_COUNT; ++i)
      if (all[size_t(i)] == object) return i;
  return -1;
}

void GameWorld::tickAddedInLayerTick(QelBase* object, const QelBase* from) {
  const int32_t at = object ? layerIndexOf(object) : -1;
  // With from in layer 9, an object added to layer 5 is ticked here, while one in layer 9 or 13 is
  // left to the walk. If from is under no layer its index is -1 and nothing is ticked.
  if (at >= 0 && at < layerIndexOf(from)) tickLaunchedNow(object, localTime);
}

void GameWorld::tickLaunchedNow(QelBase* object, double time) {
  // Declared at function level so that the scope still holds while tick() runs below.
  ClientScope client;
  if (client.bActive || !bTickingLayers || !object) return;
  object->tick(time, timeStep);
}

void GameWorld::removeAtNextTick(QelBase* object) {
  if (!object || object->bDead) return;
  // An object is queued once; a repeated request is dropped.
  for (const auto& link : nextTickRemovals)
    if (link->get() == object) return;
  nextTickRemovals.push_back(std::make_unique<TargetLink>(nullptr, object));
}

void GameWorld::releaseRemovals() {
  std::vector<std::unique_ptr<TargetLink>> removals;
  removals.swap(nextTickRemovals);
  for (const auto& link : removals) {
    QelBase* object = link->get();
    if (!object) continue;
    object->bDead = true;
    // Inside this world nothing is being walked yet: it goes now. Elsewhere
    // (an object placed beside the world) a walk above may hold it as its
    // next child, so its parent releases it as that walk reaches it.
    bool bInside = false;
    for (const BasicLink* up = object->pParent; up && !bInside; up = up->pParent) bInside = up == this;
    if (bInside) object->release();
  }
}

void GameWorld::placeAfterLayersTick(GameObject* object) {
  if (!object || object->bDead) return;
  for (const auto& link : afterLayersTicks)
    if (link->get() == object) return;
  afterLayersTicks.push_back(std::make_unique<TargetLink>(nullptr, object));
}

void GameWorld::runAfterLayersTicks(double time, double step) {
  std::vector<std::unique_ptr<TargetLink>> waiting;
  waiting.swap(afterLayersTicks);
  for (const auto& link : waiting) {
    // A link whose object has gone gives null here; bDead is tested again because the object may
    // have died after asking.
    auto* object = dynamic_cast<GameObject*>(link->get());
    if (object && !object->bDead) object->afterLayersTick(time, step);
  }
}

V3 GameWorld::Rect::clamp(V3 p) const {
  // std::clamp needs its low bound not above its high one. With left 5 and right 3 both bounds
  // become 5, so x is 5.
  p.x = std::clamp(p.x, left, std::max(left, right));
  p.y = std::clamp(p.y, bottom, std::max(bottom, top));
  return p;
}

V3 GameWorld::Rect::edgePointAtAngle(float angle) const {
  const float dx = std::cos(angle), dy = std::sin(angle);
  const float inf = std::numeric_limits<float>::infinity();
  // The ray's length to the vertical side it heads for, then to the horizontal one; the shorter is
  // met first. With right 4 and angle 0, tx is 4 and ty infinite, giving (4, 0).
  const float tx = dx > 0.0f ? right / dx : dx < 0.0f ? left / dx : inf;
  const float ty = dy > 0.0f ? top / dy : dy < 0.0f ? bottom / dy : inf;
  const float t = std::min(tx, ty);
  return V3(dx * t, dy * t, 0.0f);
}

V3 GameWorld::Rect::edgePointFrom(const V3& o, float angle) const {
  const float c = std::cos(angle), s = std::sin(angle);
  const float pi = std::numbers::pi_v<float>, twoPi = 2.0f * pi;
  while (angle > pi) angle -= twoPi;
  while (angle <= -pi) angle += twoPi;
  // Angles to the corners: top left, bottom left, bottom right, top right. For a square from -1 to
  // 1 seen from its centre they are 135, -135, -45 and 45 degrees, so a ray at 90 degrees takes
  // the top edge. The left edge spans the jump from pi to -pi, which is why its test joins two
  // ranges with "or".
  const float t1 = std::atan2(top - o.y, left - o.x);
  const float t2 = std::atan2(bottom - o.y, left - o.x);
  const float t3 = std::atan2(bottom - o.y, right - o.x);
  const float t4 = std::atan2(top - o.y, right - o.x);
  float distance;
  if (t4 <= angle && angle < t1) distance = std::fabs((top - o.y) / s);
  else if (angle >= t1 || angle <= t2) distance = std::fabs((left - o.x) / c);
  else if (angle <= t3) distance = std::fabs((bottom - o.y) / s);
  else distance = std::fabs((right - o.x) / c);
  return V3(o.x + distance * c, o.y + distance * s, o.z);
}

GameWorld* currentGameController() {
  // Only a network role has a tree; a role of another kind has no controller.
  const auto* role = rememberedCast<const NetRole>(ReplicationRole::current);
  if (!role || !role->root) return nullptr;
  GameWorld* found = nullptr;
  int32_t matches = 0;
  for (GameWorld* world : liveWorlds())
    if (world->pParent == role->root && !world->bDead) {
      found = world;
      ++matches;
    }
  // With one match or none the tree need not be walked; found is null when none matched.
  if (matches < 2) return found;
  // Of two in one tree, the first child.
  for (BasicLink* child = role->root->pFirstChild; child; child = child->pNext)
    for (GameWorld* world : liveWorlds())
      if (child == world && !world->bDead) return world;
  return found;
}
