#include "pickups/Collectible.h"

#include <cmath>

#include "object/QelCore.h"
#include "base/GameRandom.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "rpc/PickupsRPCTable.h"
#include "world/GameController.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/QelObjectRef.h"

QEL_REGISTER_CLASS(Collectible, GameObject, QEL_FACTORY(Collectible));

namespace {

bool isServerHere() { return ReplicationRole::current && ReplicationRole::current->isServer(); }

// Client code stops before the decisions; the server and a game without a role go on.
bool isClientHere() { return ReplicationRole::current && !ReplicationRole::current->isServer(); }

} // namespace

Collectible::Collectible() : linkedObject(this) { collisionSensitivity = 0.75f; }

void Collectible::tick(double time, double delta) {
  GameObject::tick(time, delta);
  // Only the server collects; a game without a role has nobody to give to.
  if (!isServerHere()) return;
  GameController* controller = currentGameController();
  if (!controller) return;
  for (ChildIterator entry(&controller->playerHitSphereList); !entry.bAtEnd; entry.step()) {
    auto* ref = dynamic_cast<QelObjectRef*>(entry.get<QelBase>());
    auto* sphere = ref ? dynamic_cast<HitSphere*>(ref->get()) : nullptr;
    if (sphere && touches(*sphere, position, controller->cameraDistance)) {
      collect(sphere);
      return;
    }
  }
}

bool Collectible::touches(const HitSphere& sphere, V3 p, float cameraDistance) const {
  const GameObject* owner = sphere.getOwner();
  if (!sphere.bEnabled || !sphere.bOnScreen || (owner && owner->bHarmless)) return false;
  if (sphere.bObstacle || !sphere.bPrimary) return false;
  if (QelBase* link = linkedObject.get())
    if (!owner || owner->playerOwner.get() != link) return false;
  const float reach = collisionSensitivity * boundsRadius * cameraDistance + sphere.radius;
  return reach * reach > lengthSquared(p - sphere.center);
}

void Collectible::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  QelBase* object = linkedObject.get();
  packet.doPointer2(&object);
  if (!packet.isWriting() && !packet.hasError()) linkedObject.set(object);
}

void Collectible::local_collect(HitSphere* sphere) {
  const GameObject* owner = sphere ? sphere->getOwner() : nullptr;
  auto* player = owner ? static_cast<PlayerInfo*>(owner->playerOwner.get()) : nullptr;
  if (player && points > 0) player->addPoints(points);
  if (!ReplicationRole::current || isServerHere()) bDead = true;
}

void Collectible::local_setLinkedObject(QelBase* object) { linkedObject.set(object); }

void Collectible::collect(HitSphere* sphere) { RPC_Collectible_collect::call(this, sphere); }
void Collectible::setLinkedObject(QelBase* object) { RPC_Collectible_setLinkedObject::call(this, object); }

void local_Collectible_collect(Collectible* collectible, QelBase* sphere) {
  auto* s = dynamic_cast<HitSphere*>(sphere);
  if (sphere && !s) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a collection by no hit sphere");
    return;
  }
  collectible->local_collect(s);
}

V3 Collectible::backwardDrift() {
  GameController* controller = currentGameController();
  const float d = (controller ? controller->backgroundDirection.to : 0.0f) + InterpolatedValue::PI;
  // A game without a network role has no peer to agree with.
  const float speed = (THEROLE ? THEROLE->netRandom.getF(50.0f) : gameRandomFloat() * 50.0f) + 50.0f;
  return V3(std::cos(d), std::sin(d), 0.0f) * speed;
}

void Collectible::drift(V3 velocity, double delta) {
  position = position + velocity * float(delta);
  updateXform();
  if (isClientHere()) return;
  const int32_t frame = qelCore ? qelCore->frameNumber : 0;
  if (!bHidden && visibilityFrame != frame) {
    updateVisibility();
    visibilityFrame = frame;
  }
  GameController* controller = currentGameController();
  if (bVisible || !controller) return;
  const GameController::Rect& r = controller->visibleRect;
  const float x = position.x, y = position.y;
  if ((x > r.right && velocity.x >= 0.0f) || (r.left > x && velocity.x <= 0.0f) ||
      (y > r.top && velocity.y >= 0.0f) || (r.bottom > y && velocity.y <= 0.0f))
    bDead = true;
}

void Collectible::serializeDrift(Packet& packet, V3& velocity) {
  packet.doFloat16(&velocity.x);
  packet.doFloat16(&velocity.y);
  velocity.z = 0.0f;
}
