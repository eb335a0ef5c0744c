#pragma once
// What the special missile and the mine share: their construction's owner,
// place and count, their explosion, which every side runs from the explode
// call, and their sounds by name.

#include "base/UString.h"
#include "base/V3.h"

class GameObject;
class QelBase;

class SuperExplosion {
 public:
  static constexpr int32_t kDamage = 10000;

  // The owner (a player record, else the call is rejected and false
  // returned), the place (z 0) and one more missile used in the wave.
  static bool place(GameObject& object, QelBase* owner, V3 at);
  // Every enemy shot is released; the server deals kDamage to every enemy in
  // play from the source at its position; off the server a ring ("ringB:0",
  // orange for the missile, blue for the mine; none at detail 0), the
  // missile's smoke burst (40 pieces, 10 at detail 0), a shake of this
  // screen and "explosionMissile".
  static void explode(GameObject& source, bool bMissile);
  // The sound of the name at the point, pitched between low and high; only
  // off the server (GameObject::playSoundAt), nothing when it is missing.
  static void playSound(const UString& name, V3 at, float pitchLow, float pitchHigh);
};
