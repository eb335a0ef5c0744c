#pragma once
// The wave titled "Divide and Conquer": five beam saucers sink from above
// the top edge into a row at 0.7 H and, each a quarter second after its left
// neighbour, attack in a 4 s cycle for ever: the warning beam, a second later
// the beam. Below them four vertical lanes feed groups from far above: each
// lane's twelve groups come in a fixed order, at most three in play,
// stacked from the centre line upward, and when the lowest is destroyed the
// others slide down a place and the next comes in. Every member wobbles on a
// small figure with its own random phase.

#include <cstdint>

#include "world/Wave.h"

class Wave5Saucers4Vendors : public Wave {
  QEL_DECLARE_CLASS(Wave5Saucers4Vendors)

 public:
  static constexpr int32_t SAUCERS = 5;
  static constexpr int32_t LANES = 4;
  static constexpr int32_t GROUPS = 12;
  static constexpr int32_t SLOTS = 3;
  enum class Member { None, Morbling, Morblet, EggLayer, Barrier };

  Wave5Saucers4Vendors();
  // The build, alike on every peer: one draw per member for its wobble, in
  // lane, group and slot order, after the creature's own construct draws.
  void local_createWave() override;

  // The member of group g's slot u, the same in every lane.
  static Member memberOf(int32_t g, int32_t u);
};
