#pragma once
// The wave titled "Caged Animals": a procession of cages. Each cage is a
// small 7-knot formation grid that enters from above the top edge and then
// curves from one drawn point of the upper half to the next for ever; every
// other border knot carries a barrier (the bars) and the inner knots the
// prisoners, morblings with a column of Morblets in the middle. When every
// prisoner of a cage is dead its bars vanish and the cage goes; shooting
// bars alone frees nothing. A generator keeps two cages (three in the later
// variant) in play and brings in the next as one goes: five cages of three
// knot rows in variant 0 (wave 6), six of five rows at zoom 1.25 with
// quarter-arc bars in the others (wave 85).

#include <cstdint>

#include "world/Wave.h"

class WaveEnemyCages : public Wave {
  QEL_DECLARE_CLASS(WaveEnemyCages)

 public:
  static constexpr int32_t KNOTS_X = 7;

  WaveEnemyCages();
  // The build, alike on every peer: one draw per cage, then the Morblets'.
  void local_createWave() override;
  // Wave4CyclicGroups's set-up: the zoom by variant.
  void local_setup() override;

  // The variant's figures: cages in play at once, cages, knot rows.
  static int32_t cagesInPlay(int32_t variant) { return 2 + (variant != 0 ? 1 : 0); }
  static int32_t cageCount(int32_t variant) { return 5 + (variant != 0 ? 1 : 0); }
  static int32_t knotRows(int32_t variant) { return 3 + (variant != 0 ? 2 : 0); }
};
