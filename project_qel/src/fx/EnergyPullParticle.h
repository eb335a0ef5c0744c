#pragma once
// A streak of light falling into the centre of an energy pull: its head
// ("energyPull5" skin 1, drawn at the streak's origin in the streak's frame)
// falls from the distance into the centre in a quarter of a second,
// accelerating, and the tail follows a quarter of a second later; the streak
// ends once its tail is in. Every streak lives half a second.

#include "base/UString.h"
#include "base/V3.h"
#include "gfx/Renderable.h"

class Skin;

class EnergyPullParticle : public Renderable {
 public:
  // No draws. The streak points at the centre.
  EnergyPullParticle(Skin* streak, Skin* head, UColor colourStreak, UColor colourHead, V3 centre, float distance,
                     float angle);
  ~EnergyPullParticle() override;

  void tick(double time, double delta) override;
  // The streak, then the head over it.
  void render() override;

  V3 centre;
  // Radians, where on the circle around the centre it falls from.
  float angle = 0.0f;
  float distance = 0.0f;
  // The head.
  Renderable inner;
};
