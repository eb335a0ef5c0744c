#pragma once
// The drifting frond of a cave plant: the skin "cavePlant:5" of a random size
// and turn, traced on a Lissajous figure around its owner (the plant) in the
// owner's frame, swinging less vertically on its left side. It never ends by
// itself; the owner keeps it. Its looks come from the game random generator.

#include "gfx/Renderable.h"

class CavePlantVisual : public Renderable {
 public:
  // Six draws, in order: amplitude, phaseA, phaseB, speed, scale, turn.
  CavePlantVisual(Renderable* owner, UColor colour);
  ~CavePlantVisual() override;

  // No state machine step: the place on the figure at the tick's absolute
  // time, then the owner's world transform as the post-transform.
  void tick(double time, double delta) override;

  Renderable* owner = nullptr;
  float amplitude = 0.0f;
  float phaseA = 0.0f;
  double phaseB = 0.0;
  // Cycles a second.
  double speed = 0.0;
};
