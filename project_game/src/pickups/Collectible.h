#pragma once
// The base of every pick-up. On the server its tick finds the first player's
// ship that touches it and sends the collect call; collecting gives the
// pick-up's points to that player and removes it. The kinds move themselves
// and extend collecting with their own rewards.

#include "object/TargetLink.h"
#include "world/GameObject.h"

class HitSphere;

class Collectible : public GameObject {
  QEL_DECLARE_CLASS(Collectible)

 public:
  // The collision sensitivity is 0.75.
  Collectible();

  // The base tick; then, on the server, at most one collection: the first
  // sphere of the players' list, in list order, that is live, primary and
  // no obstacle, that the link (when set) allows, and whose center lies
  // strictly inside R = collisionSensitivity x bounding radius x the game
  // controller's cameraDistance + its radius.
  void tick(double time, double delta) override;
  // GameObject's, then the linked object as a reference.
  void netSerializeState(Packet& packet) override;

  // The sphere owner's player (when it has one) gets the points above 0;
  // unless this is a pure client the pick-up is removed.
  virtual void local_collect(HitSphere* sphere);
  void local_setLinkedObject(QelBase* object);

  // The senders: each runs its call on every side.
  void collect(HitSphere* sphere);
  void setLinkedObject(QelBase* object);

  // Whether the sphere may collect the pick-up at p now: it is enabled, on
  // screen, primary and no obstacle, its owner is not harmless, the link
  // allows its owner's player, and p lies strictly inside the reach.
  bool touches(const HitSphere& sphere, V3 p, float cameraDistance) const;

  // When set, only that player record's ships may collect the pick-up.
  TargetLink linkedObject;

 protected:
  // The drift of a spawned atom or gift, fixed at its spawn: backward, against
  // the heading's target, at 50 to 100 units a second from the session
  // generator (every side draws the same).
  static V3 backwardDrift();
  // Moves the pick-up by its drift. Away from the clients it is then removed
  // once it is out of sight beyond an edge of the visible rectangle and drifts
  // outward.
  void drift(V3 velocity, double delta);
  // A drift in the state: x and y as 16-bit floats, z always 0.
  static void serializeDrift(Packet& packet, V3& velocity);
};

// The collect call's body: a reference that is no hit sphere is refused.
void local_Collectible_collect(Collectible* collectible, QelBase* sphere);
