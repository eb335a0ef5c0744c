#pragma once
// A sun: its own skin "sun:0" at the sun's size and colour, drawn over a glow
// of another skin (a corona) at the glow's scale and colour. The glow sits at
// the sun skin's origin point and takes the sun's world transform, so it
// turns, moves and scales with the sun. A local drawing, never registered
// nor replicated; used by the story cutscenes and the energy ball.

#include "gfx/Renderable.h"
#include "world/PictureItem.h"

class Skin;

class Sun : public Renderable {
 public:
  Sun(V3 position, UColor colour, Skin* glowSkin, float glowScale, UColor glowColour, float size);
  ~Sun() override;

  // No state machine step: the glow's tick, then the glow takes the sun's
  // world transform as its post-transform.
  void tick(double time, double delta) override;
  // The glow, then the sun.
  void render() override;

  PictureItem glow;
};
