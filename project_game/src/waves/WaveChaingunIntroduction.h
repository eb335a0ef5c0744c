#pragma once
// The wave titled "Morbling Gatling Gun": a chaingun turret rides an unseen
// anchor that glides down in 5 s from 2 H to H / 2, while three rows of
// eight morblings and Morblets, in a checkerboard, fly in from above the top
// edge one every 0.1 s a row and blend into their row's looping flat V
// across the play field, an eighth of it apart, 32 s a lap; rows 0 and 2
// travel toward -x, row 1 toward +x. The anchor does not count.

#include <cstdint>

#include "world/Wave.h"

class WaveChaingunIntroduction : public Wave {
  QEL_DECLARE_CLASS(WaveChaingunIntroduction)

 public:
  static constexpr int32_t ROWS = 3;
  static constexpr int32_t PER_ROW = 8;

  WaveChaingunIntroduction();
  void local_createWave() override;
};
