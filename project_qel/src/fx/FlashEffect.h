#pragma once
// A flare that flickers while it shrinks away: every tick its size is
// (0.75 + 0.5 r) x size x (1 - progress), a new draw each tick, and once its
// own progress (rate x the time ticked; it has no age) passes 1 it ends, so a
// flash lasts 1 / rate seconds.

#include "base/UString.h"
#include "gfx/Renderable.h"

class Skin;

class FlashEffect : public Renderable {
 public:
  // The flare of the skin.
  FlashEffect(Skin* skin, V3 position, UColor colour, float size, double rate);
  // The flare by its size: up to 2 the first skin of the sheet "flareSmall";
  // above 2 the skin "flareBig:0" at half the size.
  FlashEffect(V3 position, UColor colour, double rate, float size);
  ~FlashEffect() override;

  void tick(double time, double delta) override;

  float progress = 0.0f;
  float size = 0.0f;
  // Per second.
  double rate = 0.0;

 private:
  void place(V3 position, UColor colour);
};
