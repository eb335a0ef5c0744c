#pragma once
// The wave titled "Tying Shoelaces", the bow knot from both sides: twelve
// still paths, six entering at the right edge and six at the left, each
// tying a loop on the centre line before it leaves by the other edge. Three
// convoys of eight groups ride them one after the other, a group every
// 0.75 s; every group sends three morblings from one side and three
// egg-laying Morblets from the other at once, on 20 s rides, and riders not
// shot leave at the far edge, unkilled.

#include <cstdint>

#include "world/Wave.h"

class WaveBowKnot2Sided : public Wave {
  QEL_DECLARE_CLASS(WaveBowKnot2Sided)

 public:
  static constexpr int32_t PATHS_PER_SIDE = 6;
  static constexpr int32_t CONVOYS = 3;
  static constexpr int32_t GROUPS = 8;

  WaveBowKnot2Sided();
  // The build, alike on every peer; it draws only in the egg layers' construct.
  void local_createWave() override;
};
