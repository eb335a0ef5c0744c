#pragma once
// The base of every pick-up. On the server its tick finds the first player's
// ship that touches it and sends the collect call; collecting gives the
// pick-up's points to that player and removes it. The kinds move themselves
// and extend collecting with their own rewards.

#include "object/TargetLink.h"
#include "world/GameObject.h"

class HitSphere;
class PlayerInfo;
class Stats;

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

  // The edges of the visible rectangle, numbered as the falling pick-ups'
  // floors: left, top, right, bottom.
  enum Edge : int32_t { EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM, EDGE_NONE };

  // The player record of the sphere owner's player, or none.
  static PlayerInfo* collectorOf(const HitSphere* sphere);

 protected:
  // A value in [0, range) that every side draws alike: the session's
  // generator, or the game's in a game without a network role.
  static float sessionRandom(float range);
  // The drift of a spawned atom or gift, fixed at its spawn: backward, against
  // the heading's target, at 50 to 100 units a second from the session
  // generator (every side draws the same).
  static V3 backwardDrift();
  // Moves the pick-up by its drift. Away from the clients it is then removed
  // once it is out of sight beyond an edge of the visible rectangle and drifts
  // outward.
  void drift(V3 velocity, double delta);
  // Away from the clients: the visibility at most once a frame, then whether
  // the pick-up is out of sight beyond an edge other than openEdge and not
  // moving back (a still one beyond an edge is gone too).
  bool isGoneBeyondEdge(V3 velocity, int32_t openEdge);
  // A drift in the state: x and y as 16-bit floats, z always 0.
  static void serializeDrift(Packet& packet, V3& velocity);
  // Whether a kind number outside its table came from a peer: then it is
  // logged and the peer's payload refused. The program's own unknown kind is
  // left to the caller, which ends the program.
  static bool refusesPeerKind(int32_t kind, const char16_t* what);
  // Whether a kind may be shown: one within its table; a peer's other kind is
  // refused as above, the program's own ends it ("Unknown type." from the
  // calling function).
  static bool showsKind(bool bKnown, int32_t kind, const char16_t* what, const char* function);
  // A kind in the state as a signed varint; a received one outside first ..
  // last puts the packet into its error state and leaves the kind as it was.
  static void serializeKind(Packet& packet, int32_t& kind, int32_t first, int32_t last);
  // The sound (or sound group) of the name, or none: a data set without it
  // leaves the pick-up silent, as the weapons' sounds do.
  static QelBase* soundResource(const UString& name);
  // Plays the sound of the name at the point, its pitch raised by up to
  // pitchSpread (heard off the server only).
  static void playPickupSound(const UString& name, V3 at, float pitchSpread);
  // The wave's statistics, where the session keeps its tallies; none
  // outside a game.
  static Stats* sessionStats();
};

// The collect call's body: a reference that is no hit sphere with an owner
// is refused.
void local_Collectible_collect(Collectible* collectible, QelBase* sphere);
