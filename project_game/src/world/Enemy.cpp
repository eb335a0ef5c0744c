/*
 * Moves an enemy through a navigator that it makes, ticks and releases. The plain pointer serves
 * the tick, while the link tells onEvent when to drop that pointer.
 */
#include "world/Enemy.h"
#include "world/NavigationCalls.h"

#include "object/Event.h"
#include "object/QelBaseRPC.h"
#include "object/ReplicationRole.h"
#include "world/Navigator.h"

QEL_REGISTER_CLASS(Enemy, GameObject, QEL_FACTORY(Enemy));

namespace {

// The orientation mode in which the owner keeps its own rotation.
constexpr int32_t kOwnRotationMode = 6;

} // namespace

Enemy::Enemy() : navigatorLink(this) {
  position = V3(0.0f, -4096.0f, 0.0f);
  updateXform();
}

Enemy::~Enemy() {
  // Taken from the link before it is cleared, since the release below still needs the object.
  QelBase* own = navigatorLink.get();
  navigatorLink.set(nullptr);
  navigator = nullptr;
  if (own) own->release();
}

bool Enemy::onEvent(const Event& event) {
  // Without this the next tick would go through a stale pointer; other links' events leave it
  // alone.
  if (event.type == EVENT_LINK_CLEARED && event.pLink == &navigatorLink) navigator = nullptr;
  return GameObject::onEvent(event);
}

void Enemy::tick(double time, double delta) {
  if (navigator) {
    navigator->tick(time, delta);
    // Copied after the navigator's tick, so the enemy's own tick sees this frame's pose.
    position = navigator->position;
    if (navigator->orientationMode != kOwnRotationMode) rotation.z = navigator->rotation;
    updateXform();
  }
  GameObject::tick(time, delta);
}

void Enemy::local_construct() {
  navigator = new Navigator();
  navigatorLink.set(navigator);
  if (ReplicationRole::current) ReplicationRole::current->registerObject(navigator);
  navigator->setOwner(this);
  RPC_QelBase_netPostReplicate::call(navigator);
  RPC_QelBase_netPostReplicateLate::call(navigator);
}

void Enemy::construct() { RPC_Enemy_construct::call(this); }
