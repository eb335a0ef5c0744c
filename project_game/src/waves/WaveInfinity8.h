#pragma once
// The wave titled "To Infinity and Beyond": two 12 x 4 formations, one after
// the other, each coming straight down to the centre while its grid laps a
// figure eight lying on its side about the formation's place. The first is
// morblings on the outer rows and Morblets between them; the second swaps
// its outer rows for barriers and mixes morblings into the Morblet rows. A
// danger strip shows at set-up.

#include <cstdint>

#include "world/Wave.h"

class WaveInfinity8 : public Wave {
  QEL_DECLARE_CLASS(WaveInfinity8)

 public:
  static constexpr int32_t KNOTS_X = 12;
  static constexpr int32_t KNOTS_Y = 4;

  WaveInfinity8();
  // The announcement and the danger strip.
  void local_setup() override;
  void local_createWave() override;
};
