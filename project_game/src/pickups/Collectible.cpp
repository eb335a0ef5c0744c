/*
 * Finds the ship that touches a pick-up, carries out the collection, and supplies the drift, edge,
 * sound and kind checks that the derived pick-ups build on. A hit goes from tick through touches
 * to collect, whose call arrives in local_Collectible_collect and from there in the virtual
 * local_collect, where a subclass adds its reward. Removal is a flag: this code sets bDead and
 * leaves the release to others, so an object may still be used in the tick that marked it. What a
 * side may decide depends on ReplicationRole::current, which is null in a game without a role.
 */
#include "pickups/Collectible.h"

#include <cmath>

#include "object/QelCore.h"
#include "audio/Sound.h"
#include "engine/ResourceManager.h"
#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/PickupsRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/QelObjectRef.h"

QEL_REGISTER_CLASS(Collectible, GameObject, QEL_FACTORY(Collectible));

namespace {

// Not the opposite of isClientHere: without a role both are false, so such a game skips the
// collection in tick but still removes pick-ups in drift.
bool isServerHere() { return ReplicationRole::current && ReplicationRole::current->isServer(); }

// Client code stops before the decisions; the server and a game without a role go on.
bool isClientHere() { return ReplicationRole::current && !ReplicationRole::current->isServer(); }

} // namespace

Collectible::Collectible() : linkedObject(this) { collisionSensitivity = 0.75f; }

void Collectible::tick(double time, double delta) {
  GameObject::tick(time, delta);
  // Only the server collects; a game without a role has nobody to give to.
  if (!isServerHere()) return;
  GameWorld* controller = currentGameController();
  if (!controller) return;
  for (ChildIterator entry(&controller->playerHitSphereList); !entry.bAtEnd; entry.step()) {
    auto* ref = dynamic_cast<QelObjectRef*>(entry.get<QelBase>());
    // An entry that is no reference, or whose reference yields no HitSphere, gives null here and
    // is passed over.
    auto* sphere = ref ? dynamic_cast<HitSphere*>(ref->get()) : nullptr;
    if (sphere && touches(*sphere, position, controller->cameraDistance)) {
      collect(sphere);
      // Stopping at the first hit keeps two ships that touch in the same tick from both being
      // paid.
      return;
    }
  }
}

bool Collectible::touches(const HitSphere& sphere, V3 p, float cameraDistance) const {
  const GameObject* owner = sphere.getOwner();
  if (!sphere.bEnabled || !sphere.bOnScreen || (owner && owner->bHarmless)) return false;
  if (sphere.bObstacle || !sphere.bPrimary) return false;
  // With a link set, a sphere without an owner is refused too, as there is no player record to
  // compare.
  if (QelBase* link = linkedObject.get())
    if (!owner || owner->playerOwner.get() != link) return false;
  // Squares are compared to spare a root. With sensitivity 0.75, bounds radius 20, camera distance
  // 1 and sphere radius 10 the reach is 25, so a center exactly 25 away gives 625 > 625 and does
  // not touch.
  const float reach = collisionSensitivity * boundsRadius * cameraDistance + sphere.radius;
  return reach * reach > lengthSquared(p - sphere.center);
}

void Collectible::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  // The reference passes through a local pointer and the link takes it only after a read without
  // error, so a broken packet leaves the old link in place.
  QelBase* object = linkedObject.get();
  packet.doPointer2(&object);
  if (!packet.isWriting() && !packet.hasError()) linkedObject.set(object);
}

// The points are added on whichever side this runs, while a client leaves bDead alone and waits
// for the removal to reach it.
void Collectible::local_collect(HitSphere* sphere) {
  PlayerInfo* player = collectorOf(sphere);
  if (player && points > 0) player->addPoints(points);
  if (!ReplicationRole::current || isServerHere()) bDead = true;
}

void Collectible::local_setLinkedObject(QelBase* object) { linkedObject.set(object); }

void Collectible::collect(HitSphere* sphere) { RPC_Collectible_collect::call(this, sphere); }
void Collectible::setLinkedObject(QelBase* object) { RPC_Collectible_setLinkedObject::call(this, object); }

void local_Collectible_collect(Collectible* collectible, QelBase* sphere) {
  // Only a player's ship collects: a sphere with an owner.
  auto* s = dynamic_cast<HitSphere*>(sphere);
  // The sphere arrives as a plain QelBase, so its type and owner are checked before any reward.
  // Without a role the call is just ignored.
  if (!s || !s->getOwner()) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a collection by no hit sphere");
    return;
  }
  collectible->local_collect(s);
}

float Collectible::sessionRandom(float range) {
  // A game without a network role has no peer to agree with.
  return THEROLE ? THEROLE->netRandom.getF(range) : gameRandomFloat() * range;
}

V3 Collectible::backwardDrift() {
  GameWorld* controller = currentGameController();
  // Adding PI turns the heading round: a target of 0 and a draw of 25 give speed 75 and a drift of
  // about (-75, 0, 0). Without a controller the heading counts as 0.
  const float d = (controller ? controller->backgroundDirection.to : 0.0f) + InterpolatedValue::PI;
  const float speed = sessionRandom(50.0f) + 50.0f;
  return V3(std::cos(d), std::sin(d), 0.0f) * speed;
}

void Collectible::drift(V3 velocity, double delta) {
  position = position + velocity * float(delta);
  updateXform();
  // Tested after the move, so the new position decides. On a client the first condition ends the
  // test and its copy keeps drifting.
  if (!isClientHere() && isGoneBeyondEdge(velocity, EDGE_NONE)) bDead = true;
}

bool Collectible::isGoneBeyondEdge(V3 velocity, int32_t openEdge) {
  const int32_t frame = qelCore ? qelCore->frameNumber : 0;
  // visibilityFrame remembers the frame of the last update, so a second call in the same frame
  // reuses bVisible. A hidden pick-up is not updated and keeps its last value.
  if (!bHidden && visibilityFrame != frame) {
    updateVisibility();
    visibilityFrame = frame;
  }
  GameWorld* controller = currentGameController();
  // Anything still visible stays, even if its position, which is a single point, already lies
  // outside the rectangle.
  if (bVisible || !controller) return false;
  const GameWorld::Rect& r = controller->visibleRect;
  const float x = position.x, y = position.y;
  // Position and direction must agree on the same edge. With left at 0, x = -5 and velocity.x =
  // -10 is gone, while velocity.x = 10 is on its way back and stays. EDGE_NONE matches no edge, so
  // all four are tested.
  return (openEdge != EDGE_LEFT && r.left > x && velocity.x <= 0.0f) ||
         (openEdge != EDGE_RIGHT && x > r.right && velocity.x >= 0.0f) ||
         (openEdge != EDGE_TOP && y > r.top && velocity.y >= 0.0f) ||
         (openEdge != EDGE_BOTTOM && r.bottom > y && velocity.y <= 0.0f);
}

bool Collectible::refusesPeerKind(int32_t kind, const char16_t* what) {
  ReplicationRole* role = ReplicationRole::current;
  // A call sender exists only while a peer's call is handled here. True therefore tells the caller
  // to stop, and false that the number is the program's own.
  if (!role || !role->getCallSender()) return false;
  QEL_LOG(u"Warning: %s of the unknown type %d is dropped.", UString(what), kind);
  role->rejectCall(u"a pick-up of an unknown type");
  return true;
}

QelBase* Collectible::soundResource(const UString& name) {
  ResourceManager* resources = qelCore ? qelCore->pResourceManager.get() : nullptr;
  return resources ? resources->find(false, name) : nullptr;
}

void Collectible::playPickupSound(const UString& name, V3 at, float pitchSpread) {
  // Heard off the server only: its own copy does not look the sound up.
  {
    ServerScope server;
    if (server.bActive) return;
  }
  // A missing resource, or one that is no Sound, casts to null and nothing plays.
  if (auto* sound = dynamic_cast<Sound*>(soundResource(name))) playSoundAt(sound, at, 0.0f, pitchSpread);
}

bool Collectible::showsKind(bool bKnown, int32_t kind, const char16_t* what, const char* function) {
  if (bKnown) return true;
  if (refusesPeerKind(kind, what)) return false;
  // Control must not come back from this call, as there is no value to return after it.
  ErrorManager::fatalMessage(u"Unknown type.", function, __FILE__, __LINE__);
}

void Collectible::serializeKind(Packet& packet, int32_t& kind, int32_t first, int32_t last) {
  // The copy keeps an unchecked number out of kind, which subclasses use as a table index. For a
  // range of 0 to 2 a received 7 fails the read and kind stays unchanged.
  int32_t value = kind;
  packet.doVarInt(&value);
  if (packet.isWriting() || packet.hasError()) return;
  if (value >= first && value <= last) kind = value;
  else packet.failRead(u"a pick-up of an unknown type");
}

Stats* Collectible::sessionStats() {
  GameWorld* controller = currentGameController();
  // Points into the controller, so use it at once rather than keep it, and test it for null.
  return controller ? &controller->waveStats : nullptr;
}

PlayerInfo* Collectible::collectorOf(const HitSphere* sphere) {
  const GameObject* owner = sphere ? sphere->getOwner() : nullptr;
  return owner ? dynamic_cast<PlayerInfo*>(owner->playerOwner.get()) : nullptr;
}

void Collectible::serializeDrift(Packet& packet, V3& velocity) {
  packet.doFloat16(&velocity.x);
  packet.doFloat16(&velocity.y);
  // Cleared when writing as well, so both ends hold a flat drift.
  velocity.z = 0.0f;
}
