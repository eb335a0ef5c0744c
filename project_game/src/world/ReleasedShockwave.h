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
  // This frame's step made at once: the rest of the frame's ticks skip it.
  virtual void stepInThisFrame(double step) = 0;

  // On the machine that runs the rules: a new shockwave registered with the
  // current role, constructed, told of its spawn (both notifications) and
  // added to the game controller's playerBulletLayer by the add-child call;
  // without that layer it is released again. One made while the layers tick
  // (an impact in the shots' tick) may come after the walk of its layer,
  // while its client copies arrive before their ticks and grow in them: the
  // server's copy makes that frame's step at once.
  static void spawn(PlayerInfo* owner, V3 at, float radius, int32_t startDamage, int32_t endDamage,
                    int32_t damageTypes, float rate);
};
