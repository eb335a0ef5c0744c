#pragma once
// The wave titled "Raise the Curtain": twelve fixed paths fan out from just
// above the top edge near the centre, six to each side, beyond the side
// edges; twenty-four groups of six fly them, each group splitting three to
// the right and three to the mirrored left, each member removed at its
// path's end. Three generators release a group every 0.5 s, one after the
// other. Variant 0 flies morblings and Morblets, the later ones egg layers
// and zappers at a wider zoom.

#include <cstdint>

#include "world/Wave.h"

class WaveSplitCurtains : public Wave {
  QEL_DECLARE_CLASS(WaveSplitCurtains)

 public:
  WaveSplitCurtains();
  void local_createWave() override;
  // Wave4CyclicGroups's set-up: the zoom by variant.
  void local_setup() override;

  static constexpr int32_t PATHS_PER_SIDE = 6;
  static constexpr int32_t GENERATORS = 3;
  static constexpr int32_t GROUPS_PER_GENERATOR = 8;
  // A member flies its whole path in 12 s.
  static constexpr float RIDE_RATE = 1.0f / 12.0f;
};
