#pragma once
// The in-game form of a level document's collision circle: a plain game
// object with one hit sphere of the circle's radius that stays on the circle
// as the camera moves. Its sphere is among those the players' ships crash
// into and among the players' side spheres, marked as an obstacle, so that
// the hazards that spare obstacles spare it. The server removes it once the
// circle has left the play field; the level wave makes a new one when the
// circle comes into view again. It has no health, points or drops.
//
// The server makes it (spawn) and sends its construct; every side then finds
// the circle by its editor UID in its own copy of the level. A UID that names
// no circle there is logged: the server removes such a follower at its next
// tick, a client's copy stays where it is until then.

#include <cstdint>

#include "object/TargetLink.h"
#include "world/GameObject.h"

class EditorCollisionCircle;

class EditorObjectFollower : public GameObject {
  QEL_DECLARE_CLASS(EditorObjectFollower)

 public:
  EditorObjectFollower() = default;
  ~EditorObjectFollower() override;

  // On the circle (its level position less the level camera's, in the plane
  // of play); on the server the dead mark once the circle no longer touches
  // the visible rectangle (touching an edge counts as inside) or when there
  // is no circle; then the children.
  void tick(double time, double delta) override;
  // GameObject's state, then the circle's editor UID as a signed varint (-1
  // for none); a UID read that differs is looked up in this side's level.
  void netSerializeState(Packet& packet) override;
  // GameObject's, then the hit spheres into the enemies' sphere list (what
  // the ships crash into), then into the players' side list.
  void netPostReplicate() override;

  // Every side: the circle looked up, then one hit sphere at the centre with
  // the circle's radius (0 without a circle), its post-replicate calls, the
  // obstacle flag, and into the sphere container.
  virtual void local_construct(int32_t editorObjectUID);
  // The sender: runs local_construct on every side.
  void construct(int32_t editorObjectUID);

  // The server's making of a follower for a circle: registered, constructed
  // and post-replicated; the caller puts it into its layer (the level
  // followers' layer, sceneryLayerBack2).
  static EditorObjectFollower* spawn(int32_t editorObjectUID);

  // The circle followed, or none.
  EditorCollisionCircle* getFollowedObject() const;
  // Whether a circle of radius r at the point lies wholly outside the
  // rectangle (left, top, right, bottom; y up).
  static bool isOutside(V3 centre, float r, float left, float top, float right, float bottom);

  // The level's circle; the document owns it. A link, so that a circle that
  // goes first (a level replaced under a client's copy) leaves none behind.
  TargetLink followedObject;
  // The UID last constructed or read.
  int32_t followedUID = -1;

 private:
  // The circle of the current level's collision list with that UID, or none
  // (logged).
  static EditorCollisionCircle* findCircle(int32_t uid);
};

#include "rpc/EditorObjectFollowerRPCTable.h"
