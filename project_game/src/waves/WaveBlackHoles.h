#pragma once
// The wave titled "Black Hole Skipping": a row of portals just above the top
// edge, each then roaming its own column of the field for ever. The enemies
// never fly on their own: each hops around the ring of portals, sitting in
// one for a tenth of a second and gliding in 2 s to the next. They come in
// one group per portal, one group in play at a time: ten morblings, ten
// mixed morblings and Morblets, ten Morblets and, in the later variant
// (wave 98, zoom 1.25, four portals), ten egg-laying saucers. The portals
// are optional and vanish after the last enemy.

#include <cstdint>

#include "world/Wave.h"

class WaveBlackHoles : public Wave {
  QEL_DECLARE_CLASS(WaveBlackHoles)

 public:
  static constexpr int32_t ENEMIES_PER_HOLE = 10;

  WaveBlackHoles();
  // The build, alike on every peer; it draws only in the Morblets' construct.
  void local_createWave() override;
  // Wave4CyclicGroups's set-up: the zoom by variant.
  void local_setup() override;

  // The portals: 3, or 4 in any variant but 0.
  static int32_t holeCount(int32_t variant) { return 3 + (variant != 0 ? 1 : 0); }
};
