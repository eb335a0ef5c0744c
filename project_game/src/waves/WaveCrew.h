#pragma once
// The enemies that several wave builders make by kind: a morbling, or one of
// the Morblet family in its own dress (a plain Morblet in body style 0 with
// its constructed face, an egg layer in style 1 with face 1, a zapper in
// style 2 with face 3), each Morblet looking at the player; and a barrier of one of the three sizes. Each comes made,
// registered, constructed and post-replicated by WaveSpawn, and is not yet
// placed.

#include <cstdint>

class Barrier5;
class Enemy;

class WaveCrew {
 public:
  enum class Kind : int32_t { Morbling, Morblet, EggLayer, Zapper };

  // The enemy of the kind; the Morblets with the body frame.
  static Enemy* make(Kind kind, int32_t bodyFrame);
  // ... the Morblets also at the brightness, set after the face and before
  // the look.
  static Enemy* make(Kind kind, int32_t bodyFrame, float brightness);
  // Barrier5_0, Barrier5_1 or Barrier5_2 by size (other sizes give the
  // largest, 2), constructed unlinked at health factor and scale 1 with the
  // arc and angle offset.
  static Barrier5* barrier(int32_t size, float arc, float offset);

  static constexpr int32_t LOOK_AT_PLAYER = 2;
};
