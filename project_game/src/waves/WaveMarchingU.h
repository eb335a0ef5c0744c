#pragma once
// The wave titled "Soft in the Middle": columns march down the two arms of a
// U, eight a side, at most six a side out, the front column at the bottom of
// its arm; each column has a barrier at its lower end and morblings,
// Morblets or egg shells with an egg layer inside by its place in the queue.
// Ten seconds in, a bomb sinks from above the top edge to the lower middle.

#include <cstdint>

#include "world/Wave.h"

class WaveMarchingU : public Wave {
  QEL_DECLARE_CLASS(WaveMarchingU)

 public:
  WaveMarchingU();
  void local_createWave() override;

  static constexpr int32_t COLUMNS_PER_ARM = 8;
  static constexpr int32_t ACTIVE_COLUMNS = 6;
  static constexpr float BOMB_BLAST_RADIUS = 250.0f;
  static constexpr double BOMB_WAIT = 10.0;
};
