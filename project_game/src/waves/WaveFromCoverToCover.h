#pragma once
// The wave titled "From Cover To Cover": two covers, one under each top
// corner, of three curved walls of optional barriers that glide onto their
// still paths from above the middle of the top edge; forty enemies, at most
// sixteen in play, come in from above the two top corners and hop three
// times about their side's band, cross high to the other side, hop there
// and cross back, for as long as they live.

#include <cstdint>

#include "world/Wave.h"

class WaveFromCoverToCover : public Wave {
  QEL_DECLARE_CLASS(WaveFromCoverToCover)

 public:
  static constexpr int32_t WALLS = 3;
  static constexpr int32_t ENEMIES = 40;
  static constexpr int32_t IN_PLAY = 16;
  static constexpr int32_t CURVES = 8;

  WaveFromCoverToCover();
  void local_createWave() override;
};
