/*
 * Wraps another object in a bubble that switches between up and popped on a timer. A construct
 * call enters through local_Bubble_construct, which checks the values before local_construct sets
 * the links, the sphere and the first state change. From then on tick moves and squashes the
 * bubble, and on the server also watches the objects it depends on and sends the kill when one is
 * gone. local_onStateChange keeps visibility and sphere in line with the state and books the next
 * change.
 */
#include "enemies/Bubble.h"

#include <cmath>

#include "enemies/ObstacleRules.h"
#include "enemies/PlayerPick.h"
#include "fx/EffectRules.h"
#include "gfx/Skin.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/QelObjectRef.h"

QEL_REGISTER_CLASS(Bubble, Enemy, QEL_FACTORY(Bubble));

namespace BubbleFile {

float skinWidth() {
  const Skin* skin = EffectRules::findSkin(u"bubble:0");
  return skin ? skin->width : 0.0f;
}

bool onServer() {
  ServerScope server;
  return server.bActive;
}

// A link's object unless it has died.
GameObject* alive(const TargetLink& link) {
  // An empty link gives null here too, so callers treat a missing object and a dead one alike.
  auto* o = dynamic_cast<GameObject*>(link.get());
  return o && !o->bDead ? o : nullptr;
}

// A peer's reference read into a link: an object that is no game object puts
// the packet into its error state.
void serializeLink(Packet& packet, TargetLink& link) {
  QelBase* object = link.get();
  packet.doPointer2(&object);
  if (packet.isWriting() || packet.hasError()) return;
  if (object && !dynamic_cast<GameObject*>(object)) {
    packet.failRead(u"a bubble's link to an object that is no game object");
    return;
  }
  // Reached only after a good read, so a failed one leaves the old link in place. Null is accepted
  // and empties the link.
  link.set(object);
}

}  // namespace BubbleFile

namespace BuF = BubbleFile;

Bubble::Bubble() : enclosedObject(this), linkedObject(this) {
  bCountsAsEnemy = false;
  setSkin(EffectRules::findSkin(u"bubble:0"));
}

Bubble::~Bubble() {
  enclosedObject.set(nullptr);
  linkedObject.set(nullptr);
}

HitSphere* Bubble::sphere() const {
  ChildIterator it(const_cast<QelBase*>(&hitSpheres), CHILD_INCLUDE_HIDDEN);
  return it.bAtEnd ? nullptr : dynamic_cast<HitSphere*>(it.get<QelBase>());
}

void Bubble::tick(double time, double delta) {
  if (navigator) navigator->tick(time, delta);
  const float g = wobble.step(time, delta);
  // Width grows by the factor the height shrinks by: g = 1.25 gives 1.25 and 0.8 times size, so
  // the area stays the same.
  scale = V3(size * g, size / g, 1.0f);
  if (navigator) position = navigator->position;
  updateXform();
  {
    ClientScope client;
    // The bDead test keeps a bubble that has already died from sending another kill.
    if (!client.bActive && !bDead) followEnclosed();
  }
  tickRules(time, delta);
}

void Bubble::followEnclosed() {
  GameObject* enclosed = BuF::alive(enclosedObject);
  // The second object counts only if there was one at construction, which bLinked records.
  if (enclosed && (!bLinked || BuF::alive(linkedObject))) {
    // Called only when the flags differ, not on each tick.
    if (bHarmless != enclosed->bHarmless) makeHarmless(enclosed->bHarmless);
    return;
  }
  // A player drawn by the game generator; none, or one without a ship, leaves
  // the kill with no killer.
  PlayerInfo* player = PlayerPick::local();
  RPC_Bubble_onKilled::call(this, player ? static_cast<QelBase*>(player->getShip()) : nullptr);
}

void Bubble::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float age = float(timeInState);
  packet.doFloat16(&age);
  BuF::serializeLink(packet, enclosedObject);
  BuF::serializeLink(packet, linkedObject);
  packet.doBoolean(&bLinked);
  float visible = float(visibleTime), popped = float(poppedTime);
  packet.doFloat16(&visible);
  packet.doFloat16(&popped);
  packet.doFloat16(&size);
  // The three times are doubles that travel as floats through locals. A writer leaves here so that
  // its own values are not rounded, and after a failed read they stay unchanged.
  if (packet.isWriting() || packet.hasError()) return;
  timeInState = double(age);
  visibleTime = double(visible);
  poppedTime = double(popped);
}

void Bubble::netPostReplicate() {
  // Enemy's crash targets, but at the front of the list: a shot meets the
  // bubble before the enemy it encloses, whose sphere came into the list
  // earlier.
  GameObject::netPostReplicate();
  if (GameWorld* GC = currentGameController()) {
    // Inserting each later sphere after the previous one keeps their order; adding each at the
    // front would reverse it.
    BasicLink* last = nullptr;
    for (ChildIterator it(&hitSpheres); !it.bAtEnd; it.step()) {
      auto* ref = new QelObjectRef(it.get<QelBase>());
      if (last)
        GC->enemyHitSphereList.insertChildAfter(ref, last);
      else
        GC->enemyHitSphereList.addChildFirst(ref);
      last = ref;
    }
  }
  bNoRender = state == STATE_POPPED;
}

void Bubble::local_onStateChange() {
  bNoRender = state == STATE_POPPED;
  if (HitSphere* s = sphere()) s->local_setEnabled(state == STATE_UP);
  if (state == STATE_UP) {
    // The two branches book each other, so visibleTime 3 and poppedTime 2 repeat every 5.
    gotoState(STATE_POPPED, visibleTime);
  } else if (state == STATE_POPPED) {
    ObstacleRules::playAt(u"bubblePop", position, 0.0f, 0.5f);
    gotoState(STATE_UP, poppedTime);
  }
}

void Bubble::local_onImmuneHit(GameObject*, V3 hitPosition) {
  wobble.restart([&](float g) {
    // The same squash as in tick; the two have to be changed together.
    scale = V3(size * g, size / g, 1.0f);
    updateXform();
  });
  ObstacleRules::playAt(u"bubbleGlop", hitPosition, 0.0f, 1.0f);
}

void Bubble::local_onKilled(GameObject* killer) {
  // Read before the base's kill runs, so that nothing it does to the state matters here. A bubble
  // already popped gets no second pop.
  const bool up = state == STATE_UP;
  Enemy::local_onKilled(killer);
  if (up) ObstacleRules::playAt(u"bubblePop", position, 0.0f, 0.5f);
}

void Bubble::local_construct(GameObject* enclosed, GameObject* linked, float radius, double delay, double visible,
                             double popped) {
  Enemy::local_construct();
  enclosedObject.set(enclosed);
  linkedObject.set(linked);
  bLinked = linked != nullptr;
  visibleTime = visible;
  poppedTime = popped;
  local_setHealth(1, 0);
  const float width = BuF::skinWidth();
  ObstacleRules::addHitSphere(*this, V3{}, kSphereFactor * width);
  // With a factor of 0 hits do no damage, so the single hit point lasts until followEnclosed sends
  // the kill.
  if (HitSphere* s = sphere()) s->local_setDamageFactor(0.0f);
  // Radius 40 on a skin 100 wide gives 0.8. Without the skin the width is 0, and the size becomes
  // 0 instead of a division by zero.
  size = width > 0.0f ? 2.0f * radius / width : 0.0f;
  gotoState(STATE_POPPED, delay);
}

void Bubble::construct(GameObject* enclosed, GameObject* linked, float radius, double delay, double visible,
                       double popped) {
  RPC_Bubble_construct::call(this, enclosed, linked, radius, float(delay), float(visible), float(popped));
}

void local_Bubble_construct(Bubble* target, QelBase* enclosed, QelBase* linked, float radius, float delay,
                            float visible, float popped) {
  auto* e = dynamic_cast<GameObject*>(enclosed);
  auto* l = dynamic_cast<GameObject*>(linked);
  const bool finite = std::isfinite(radius) && std::isfinite(delay) && std::isfinite(visible) && std::isfinite(popped);
  // Null objects pass. A bubble with no enclosed object is then killed by the server's next tick,
  // as followEnclosed finds nothing alive.
  if ((enclosed && !e) || (linked && !l) || !finite) {
    if (ReplicationRole::current)
      ReplicationRole::current->rejectCall(u"a bubble around an object that is no game object, or with no number");
    return;
  }
  target->local_construct(e, l, radius, double(delay), double(visible), double(popped));
}
