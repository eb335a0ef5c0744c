#pragma once
// The wave titled "Two Squared": fourteen columns fly in one every 0.1 s
// from above the top edge, the outermost first and the sides alternating,
// and settle side by side into a block of seven rows, each enemy weaving
// about its place; the block has a square hole of three by three places in
// each half with an astronaut at its middle, and morblings everywhere else.

#include <cstdint>

#include "world/Wave.h"

class WaveClassic2Squares : public Wave {
  QEL_DECLARE_CLASS(WaveClassic2Squares)

 public:
  static constexpr int32_t COLUMNS = 14;
  static constexpr int32_t ROWS = 7;

  // Whether column j's place k is empty, and whether it holds the astronaut.
  static bool isHole(int32_t j, int32_t k);
  static bool isAstronautPlace(int32_t j, int32_t k);

  WaveClassic2Squares();
  void local_createWave() override;
};
