#pragma once
// The wave titled "Lethal Connections": three stages of 3, 4 and 5 vertical
// fences, one after the other. Each fence hangs between a zapper saucer
// above and a barrier sphere below, both dropping in onto an unseen group
// that wanders along the middle line; fence i of a stage first switches on
// 2 + 0.5 i s after its stage is let in, then 1 s on, 4 s off. A saucer
// gone takes its sphere and its fence; a sphere gone only its fence.

#include <cstdint>

#include "world/Wave.h"

class WaveVerticalFences : public Wave {
  QEL_DECLARE_CLASS(WaveVerticalFences)

 public:
  static constexpr int32_t STAGES = 3;
  static constexpr int32_t FIRST_STAGE_FENCES = 3;

  WaveVerticalFences();
  void local_createWave() override;

  // The seconds from a stage's release to fence i's first switch-on.
  static double firstOnDelay(int32_t i) { return 2.0 + 0.5 * double(float(i)); }
};
