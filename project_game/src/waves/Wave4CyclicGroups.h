#pragma once
// The wave titled "Taking Turns". Its set-up, the zoom by variant, serves five
// other classes as well.
// Its enemies are not built yet: the wave is over as soon as it starts.

#include "world/Wave.h"

class Wave4CyclicGroups : public Wave {
  QEL_DECLARE_CLASS(Wave4CyclicGroups)

 public:
  static constexpr float ZOOM_FIRST_VARIANT = 1.0f;
  static constexpr float ZOOM_LATER_VARIANTS = 1.25f;

  Wave4CyclicGroups();
  void local_createWave() override;
  void local_setup() override;

  // The shared set-up: the base set-up, then zoom 1.0 for variant 0 and 1.25
  // for any other; nothing else.
  static void setupZoomByVariant(Wave& wave);
};
