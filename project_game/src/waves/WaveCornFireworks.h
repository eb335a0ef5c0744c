#pragma once
// The wave titled "Amazing Maize": a firework display of twelve corn rockets
// let off one at a time at random pauses, each rising from below the bottom
// edge at a random abscissa, flying a four-second curve to a random point of
// the play field and bursting there into popcorn. The background scrolls the
// other way and a danger strip shows below the bottom edge.

#include <cstdint>

#include "world/Wave.h"

class WaveCornFireworks : public Wave {
  QEL_DECLARE_CLASS(WaveCornFireworks)

 public:
  static constexpr int32_t ROCKETS = 12;

  WaveCornFireworks();
  // The announcement, the reversed scroll and the danger strip one logical
  // screen height below the centre.
  void local_setup() override;
  // One generator holding the rockets, each with its curve.
  void local_createWave() override;
};
