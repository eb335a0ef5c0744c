/*
 * Keeps a game object on top of a collision circle of the edited level, with a hit sphere of the
 * circle's radius. spawn makes and registers the follower, and its construct call carries the
 * circle's editor UID, which local_construct resolves in this side's own level. From then on tick
 * copies the circle's position each frame, and netSerializeState sends the UID rather than a
 * pointer. The circle belongs to the level and may be missing, so the methods that use it allow
 * for null.
 */
#include "editor/EditorObjectFollower.h"

#include "base/Logger.h"
#include "editor/EditorCollisionCircle.h"
#include "editor/EditorLevel.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelBaseRPC.h"
#include "object/ReplicationRole.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/WorldCalls.h"

QEL_REGISTER_CLASS(EditorObjectFollower, GameObject, QEL_FACTORY(EditorObjectFollower));

EditorObjectFollower::~EditorObjectFollower() { followedObject.set(nullptr); }

EditorCollisionCircle* EditorObjectFollower::getFollowedObject() const {
  return dynamic_cast<EditorCollisionCircle*>(followedObject.get());
}

// Null comes back, with the warning logged, also when there is no game controller, when its level
// is not an EditorLevel, or when the object with that UID is not a collision circle.
EditorCollisionCircle* EditorObjectFollower::findCircle(int32_t uid) {
  const GameWorld* gc = currentGameController();
  const auto* level = gc ? dynamic_cast<const EditorLevel*>(gc->level.get()) : nullptr;
  auto* circle =
      level ? dynamic_cast<EditorCollisionCircle*>(EditorLevel::findEditorObjectByUID(level->collisionList, uid))
            : nullptr;
  // The UID comes from the server: one that this level lacks is no fault here.
  if (!circle) QEL_LOG(u"Warning: no collision circle has editor UID %d; the follower follows none.", uid);
  return circle;
}

void EditorObjectFollower::local_construct(int32_t editorObjectUID) {
  followedUID = editorObjectUID;
  EditorCollisionCircle* circle = findCircle(editorObjectUID);
  followedObject.set(circle);
  // Every side makes the same sphere, found or not, so that the UIDs agree.
  auto* sphere = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  // Without a circle the sphere gets radius 0.
  sphere->attach(this, V3(), circle ? circle->circleRadius : 0.0f);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  RPC_HitSphere_setFlagC::call(sphere, true);
  hitSpheres.sendAddChild(sphere);
}

void EditorObjectFollower::construct(int32_t editorObjectUID) {
  RPC_EditorObjectFollower_construct::call(this, editorObjectUID);
}

EditorObjectFollower* EditorObjectFollower::spawn(int32_t editorObjectUID) {
  auto* follower = new EditorObjectFollower();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(follower);
  follower->construct(editorObjectUID);
  follower->sendNetPostReplicate();
  follower->sendNetPostReplicateLate();
  return follower;
}

void EditorObjectFollower::netPostReplicate() {
  GameObject::netPostReplicate();
  if (GameWorld* gc = currentGameController()) {
    getChildRefs(gc->enemyHitSphereList);
    getChildRefs(gc->playerHitSphereList);
  }
}

// Y grows upwards here, so top is the larger value. Touching an edge still counts as inside: with
// left 0 and r 10, x = -10 gives 0 < 0, false, while x = -11 is outside.
bool EditorObjectFollower::isOutside(V3 centre, float r, float left, float top, float right, float bottom) {
  return centre.x + r < left || centre.x - r > right || centre.y - r > top || centre.y + r < bottom;
}

void EditorObjectFollower::tick(double time, double delta) {
  const GameWorld* gc = currentGameController();
  const SceneryLevel* level = gc ? gc->level.get() : nullptr;
  EditorCollisionCircle* circle = getFollowedObject();
  if (circle && level) {
    // Level coordinates to the play field's; play-field objects lie at z 0.
    const V3 camera = level->getCameraPosition();
    // A circle at x 500 with the camera at x 450 lands at x 50.
    position = V3(circle->position.x - camera.x, circle->position.y - camera.y, 0.0f);
    updateXform();
  }
  {
    ClientScope client;
    if (!client.bActive && gc) {
      const GameWorld::Rect& r = gc->visibleRect;
      // This must follow the position update above, since visibleRect is compared with play-field
      // coordinates. A follower without a circle dies here at its first tick.
      if (!circle || isOutside(position, circle->circleRadius, r.left, r.top, r.right, r.bottom)) bDead = true;
    }
  }
  QelBase::tick(time, delta);
}

void EditorObjectFollower::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  if (packet.isWriting()) {
    const EditorCollisionCircle* circle = getFollowedObject();
    int32_t uid = circle ? circle->editorObjectUID : -1;
    packet.doVarInt(&uid);
    return;
  }
  int32_t uid = -1;
  packet.doVarInt(&uid);
  // The UID is stored before the lookup, so one that this level lacks is searched and warned about
  // once, not on every packet. -1 means no circle and clears the reference without a warning.
  if (packet.hasError() || uid == followedUID) return;
  followedUID = uid;
  followedObject.set(uid >= 0 ? findCircle(uid) : nullptr);
}
