#pragma once
// The wave titled "Chink in the Armor": a chain of twelve enemies wandering
// the play field, three egg-laying saucers, three egg layers, three Morblets
// and three morblings, each but the last inside a bubble that shots cannot
// harm. The bubble around an enemy belongs to the next one of the chain and
// pops once either is gone, so the chain opens from its end.

#include <cstdint>

#include "world/Wave.h"

class WaveBubbleChain : public Wave {
  QEL_DECLARE_CLASS(WaveBubbleChain)

 public:
  static constexpr int32_t MEMBERS = 12;

  WaveBubbleChain();
  void local_createWave() override;

  // The radius of the bubble around member i.
  static float bubbleRadius(int32_t i);
};
