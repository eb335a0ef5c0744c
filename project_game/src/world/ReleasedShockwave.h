#pragma once
// What a player's shot needs of the shockwave its impact releases, which the
// enemies area builds: the construct for the player at a point with its
// reach, its damage falling from start to end and its damage types, growing
// at a rate per second; and the spawn that puts a new one into play.

#include <cstdint>

#include "base/V3.h"

class PlayerInfo;

class ReleasedShockwave {
 public:
  virtual ~ReleasedShockwave() = default;
  virtual void construct(PlayerInfo* owner, V3 at, float radius, int32_t startDamage, int32_t endDamage,
                         int32_t damageTypes, float rate) = 0;

  // On the machine that runs the rules: a new shockwave registered with the
  // current role, constructed, told of its spawn (both notifications) and
  // added to the game controller's playerBulletLayer by the add-child call;
  // without that layer it is released again.
  static void spawn(PlayerInfo* owner, V3 at, float radius, int32_t startDamage, int32_t endDamage,
                    int32_t damageTypes, float rate);
};
