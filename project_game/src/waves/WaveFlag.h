#pragma once
// The wave titled "Waving in the Breeze": a flag of 12 x 5 enemies on a
// rippling formation grid high in the play field. One generator a knot row
// flies its twelve in over the top edge, a row a second after the one above
// it, each on a curve from its side onto its knot: morblings on the even
// columns, Morblets on the odd ones, the top row's Morblets inside egg shells
// (set free to wander when the shell is shot) and optional barriers on the
// bottom row's odd knots.

#include <cstdint>

#include "world/Wave.h"

class WaveFlag : public Wave {
  QEL_DECLARE_CLASS(WaveFlag)

 public:
  static constexpr int32_t KNOTS_X = 12;
  static constexpr int32_t KNOTS_Y = 5;

  WaveFlag();
  void local_createWave() override;
};
