#pragma once
// The wave titled "Surfing the Wave": five arches across the play field,
// each higher than the one before, and sixty-four small groups that ride
// them once, groups of three Morblets on the first, third and fifth arch
// alternating with pairs of Morblings on the second and fourth. Four
// generators release a group every 0.35 s and run one after another, the
// first and third from left to right, the others back. A member that ends
// its ride is gone; shooting every one of them pays the Clean sweep.

#include "world/Wave.h"

class WaveSurfing : public Wave {
  QEL_DECLARE_CLASS(WaveSurfing)

 public:
  static constexpr int32_t kArches = 5;
  static constexpr int32_t kGenerators = 4;
  static constexpr int32_t kGroups = 16;

  WaveSurfing();
  // The announcement, then two danger-zone strips left and right of the centre.
  void local_setup() override;
  // The arches behind the enemies, then one outer generator holding the four.
  void local_createWave() override;
};
