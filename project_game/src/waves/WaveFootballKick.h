#pragma once
// The wave titled "Kick-Off": rows of Morblets, one row in play at a time,
// each Morblet flying down from above the top edge to its place, waiting
// there 5 s and flying back up to be removed, with a football hanging below
// it that it kicks down the play field a little over 3 s after the row came
// in. Variant 0 has four straight rows of 4, 6, 8 and 10; variant 1 three
// zigzag rows of 12, 18 and 24. Shooting every Morblet pays the Clean sweep.

#include <cstdint>

#include "world/Wave.h"

class WaveFootballKick : public Wave {
  QEL_DECLARE_CLASS(WaveFootballKick)

 public:
  WaveFootballKick();
  void local_createWave() override;

  // The rows of a variant and the Morblets of row g.
  static int32_t rowCount(int32_t variant);
  static int32_t rowLength(int32_t variant, int32_t g);
};
