#pragma once
// The charging effect of bosses and the super mine: a double flare
// ("flareBig:0", the inner one larger and below) that flickers by turning to a
// random angle every frame and grows in at the fade rate, while streaks of
// light (EnergyPullParticle, from the sheet "energyPull5") fall into its
// centre, more and more of them as the wanted count growRate x age + 1,
// squared, rises to at most 50. After the duration (never when it is
// negative) no streak is added, the flares shrink away at the fade rate, and
// the effect ends once they are gone and the last streak is in.

#include "base/UString.h"
#include "base/V3.h"
#include "gfx/Renderable.h"

class Texture;

class EnergyPull : public Renderable {
 public:
  // No draws; the flares' colours are made opaque.
  EnergyPull(V3 position, UColor colourInner, UColor colourOuter, double growRate, double fadeRate, double duration,
             float radius);
  ~EnergyPull() override;

  // At most one streak a tick, then the streaks tick, then two draws: the
  // flares' angles.
  void tick(double time, double delta) override;
  // The inner flare, the streaks (the newest below the older ones), the outer flare.
  void render() override;

  // Two draws: the angle, then the distance (75 to 150 times the radius).
  void spawnParticle();

  // The most streaks there are at once.
  static constexpr int kMaxParticles = 50;

  V3 centre;
  // The inner flare.
  Renderable inner;
  // The full-size scale.
  float radius = 0.0f;
  // Seconds of the growing phase; negative: no end.
  double duration = 0.0;
  // Per second, for growing in and shrinking out.
  double fadeRate = 0.0;
  // Per second, how fast the wanted number of streaks rises.
  double growRate = 0.0;
  // The inner flare and the streaks.
  UColor colourInner = 0;
  // The outer flare and the streaks' heads.
  UColor colourOuter = 0;
  // Its skins 0 and 1 are the streaks and their heads.
  Texture* sheet = nullptr;
};
