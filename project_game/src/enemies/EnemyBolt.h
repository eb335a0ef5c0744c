#pragma once
// The energy bolts that enemies fire, made by class (the projectiles area is
// built beside the enemies) in an attack call that every side runs.

#include "base/UString.h"
#include "base/V3.h"

class QelBase;
namespace GameClass {
struct Id;
}

class EnemyBolt {
 public:
  // A bolt of the class made, registered, launched from the point along the
  // angle at the speed, drawn at the scale in the colour, given its
  // post-replication calls and put into the enemy bullet layer; none when the
  // class makes no bolt. Fired by `from` inside the server's layer tick after
  // the bullet layer's walk, it makes that frame's step at once, as the
  // client's copy does, which the call makes before the client's own tick.
  static QelBase* fire(const QelBase* from, const GameClass::Id& boltClass, V3 at, float angle, float speed,
                       float scale, UColor colour);
};
