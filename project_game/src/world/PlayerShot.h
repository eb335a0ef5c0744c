#pragma once
// What a weapon needs of a player's shot, which the projectiles area builds:
// the launch of a new shot from its start along its heading for the player
// at the volley's speed (a shot with a speed of its own ignores it), and for
// a shot that follows a course the course's vertices in its launch frame,
// each run on every side (inside the weapon's fire call each machine
// launches its own copy).

#include "base/V3.h"

class PlayerInfo;

class PlayerShot {
 public:
  virtual ~PlayerShot() = default;
  virtual void launchShot(PlayerInfo* owner, V3 start, float heading, float speed) = 0;
  // The next vertex of the course (x along the launch heading, y to its
  // left); nothing for a shot without one.
  virtual void addCourse(V3 /*point*/, V3 /*tangent*/) {}
};
