#pragma once
// The wave titled "Taking Turns": four small 3 x 4 formations take turns on
// one closed, still path from the top centre down to the middle line and
// back. Each flies in from far above to its own station; from then on all
// four move on to the next station together every 6 seconds, for ever.
// Variant 0 fills them with Morblets that brighten from row to row, the two
// middle cells with a Morblet locked in an egg; later variants with egg
// layers in pilot dress and a barrier sphere in each middle cell. The
// grids never count: the wave ends with the last counting enemy.
// Its set-up, the zoom by variant, serves five other classes as well.

#include "world/Wave.h"

class Wave4CyclicGroups : public Wave {
  QEL_DECLARE_CLASS(Wave4CyclicGroups)

 public:
  static constexpr float ZOOM_FIRST_VARIANT = 1.0f;
  static constexpr float ZOOM_LATER_VARIANTS = 1.25f;

  Wave4CyclicGroups();
  // The build, alike on every peer: one draw per egg in variant 0, one per
  // sphere in the others.
  void local_createWave() override;
  void local_setup() override;

  // The shared set-up: the base set-up, then zoom 1.0 for variant 0 and 1.25
  // for any other; nothing else.
  static void setupZoomByVariant(Wave& wave);
};
