#pragma once
// A weapon outlet that stays on the ship and fires every frame: a bullet that
// survives its hits and whose firing counts no shots. Its impacts still count
// as shots impacted and damage dealt.
//
// The outlets of the instant guns (the laser's, the riddler's) share the
// steps below: the set-up at a mount of the ship's frame, the heading kept at
// the ship's plus an offset, and the walk for the nearest enemy sphere on a
// ray from the muzzle.

#include "bullets/Bullet.h"

class PlayerShip;

class BulletOutlet : public Bullet {
  QEL_DECLARE_CLASS(BulletOutlet)

 public:
  BulletOutlet();

 protected:
  // The owning player's ship, or none: between lives, or in a copy a peer sent
  // whose owner is not (yet) a player record.
  PlayerShip* ownerShip() const;
  // A peer's set-up whose owner is no player record or whose values are not
  // finite is refused; whether it is taken.
  static bool acceptsSetup(QelBase* owner, V3 mount, float angleOffset, float spread);
  // The set-up's body: the owning player, the mount as position, and the
  // heading of the ship turned by the offset.
  void placeAt(QelBase* owner, V3 mount, float angleOffset);
  // Heading angle and direction: the ship's heading plus the offset.
  void followShip(float angleOffset);
  // The muzzle: the ship's mapping of the mount into the world.
  V3 muzzleOf(PlayerShip& ship);
  // The length of the play field's sides: its height, and its width plus
  // height (the logical field, alike on every peer).
  static float fieldHeight(const GameWorld& controller);
  static float fieldReach(const GameWorld& controller);
  // The nearest live enemy sphere that a beam from the point along the angle,
  // of the half width and no longer than best, touches: best becomes its
  // distance, the first of equal ones kept; its surface angle when asked.
  static HitSphere* nearestOnBeam(GameWorld& controller, V3 from, float angle, float halfWidth, float& best,
                                  float* surfaceAngle);
  // A shown shot from a peer: finite values no longer than four reaches, or
  // it is dropped with a warning line; whether it is shown.
  static bool acceptsShown(bool bFinite, float length, float reach, const char16_t* what);
};
