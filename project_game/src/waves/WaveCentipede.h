#pragma once
// The wave titled "Centipede": four long lines of enemies, one after the
// other, 0.2 s apart, all following one path that enters beyond the left
// edge near the bottom, sweeps across the play field in eight passes, each
// 50 higher and 50 narrower at either end, then climbs through the centre and
// leaves over the top edge, where an enemy that got that far is removed:
// 12 morblings, 24 Morblets, 36 Morblets and egg layers by turns, then 48
// egg layers. The background scrolls the other way; shooting every one of
// them pays the Clean sweep.

#include <cstdint>
#include <vector>

#include "base/V3.h"
#include "world/Wave.h"

class WaveCentipede : public Wave {
  QEL_DECLARE_CLASS(WaveCentipede)

 public:
  static constexpr int32_t CENTIPEDES = 4;

  WaveCentipede();
  // The announcement, the reversed scroll and zoom 1.
  void local_setup() override;
  // The path behind the enemies, then one master generator of the four.
  void local_createWave() override;

  // The path's vertices, points and handles by turns, for the half-sizes.
  static std::vector<V3> pathVertices(float w, float h);
};
