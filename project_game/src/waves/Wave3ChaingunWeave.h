#pragma once
// The wave titled "Weaving Through Traffic": three chaingun turrets sink from
// above the top edge into a row across the upper play field; five swarms of
// 16 morblings, one swarm at a time, weave along four standing lanes through
// that row, above and below the turrets by turns, the odd swarms from the
// right; a morbling is removed at its lane's end.

#include <cstdint>

#include "world/Wave.h"

class Wave3ChaingunWeave : public Wave {
  QEL_DECLARE_CLASS(Wave3ChaingunWeave)

 public:
  static constexpr int32_t TURRETS = 3;
  static constexpr int32_t LANES = 4;
  static constexpr int32_t SWARMS = 5;

  Wave3ChaingunWeave();
  void local_createWave() override;
};
