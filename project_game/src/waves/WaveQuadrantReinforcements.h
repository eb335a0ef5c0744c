#pragma once
// The wave titled "Morblet Quadrants": a rippling 12 x 6 formation grid above
// the centre, each quarter of it a quadrant of six stages that fill blocks of
// knots growing outward from the grid's centre: a barrier sphere, then two
// zappers, four egg layers, eight Morblets, twelve and then eighteen
// morblings. A quadrant shows one stage at a time, the next only once the
// one before is gone; a stage's enemies come one every 0.1 s, swooping in
// from beyond the quadrant's outer corner onto their knots.

#include <cstdint>

#include "world/Wave.h"

class WaveQuadrantReinforcements : public Wave {
  QEL_DECLARE_CLASS(WaveQuadrantReinforcements)

 public:
  static constexpr int32_t KNOTS_X = 12;
  static constexpr int32_t KNOTS_Y = 6;
  static constexpr int32_t QUADRANTS = 4;
  static constexpr int32_t STAGES = 6;

  WaveQuadrantReinforcements();
  void local_createWave() override;

  // The knot of block column c and block row r of quadrant q whose block
  // has R rows.
  static int32_t knotColumn(int32_t q, int32_t c);
  static int32_t knotRow(int32_t q, int32_t rows, int32_t r);
};
