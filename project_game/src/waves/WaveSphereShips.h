#pragma once
// The wave titled "Armored Division": ten armoured sphere ships let in one by
// one from above the top edge, the next after a wait of 1 to 10 s or as soon
// as none is left in play. Each curves to three points of the play field,
// then out through the bottom edge, where it is removed.

#include <cstdint>

#include "world/Wave.h"

class WaveSphereShips : public Wave {
  QEL_DECLARE_CLASS(WaveSphereShips)

 public:
  static constexpr int32_t SHIPS = 10;
  static constexpr int32_t CURVES = 3;

  WaveSphereShips();
  void local_createWave() override;
};
