#pragma once
// One bulge that travels along the cave boss's body while it moves: a
// progress from 0 that runs at its rate and ends past 1, and how much it
// widens the body. Each drawing machine makes its own; never replicated.

#include "object/QelBase.h"

class BossCavePulse : public QelBase {
 public:
  // Rate 1, amplitude 0.1, progress 0; reversed runs it from the far end.
  explicit BossCavePulse(bool reversed);

  // progress += rate x delta; past 1 the pulse is dead.
  void tick(double time, double delta) override;
  // The column window's centre of the bulge: 1.5 t - 0.25, with t the
  // progress (1 - progress when reversed), so that it enters before the
  // first column and leaves after the last.
  float centre() const;

  double rate = 1.0;
  float amplitude = 0.1f;
  float progress = 0.0f;
  bool bReversed = false;
};
