#pragma once
// A bonus notice of the HUD: the panel skin "hud:3" with two texts over it,
// which slides in over half a second from one panel width beyond its resting
// place (base), slowing down. On side 1 the panel is mirrored and the texts
// swap their alignments; the texts keep their reading direction. It never
// ends by itself: the HUD's notice list removes it.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "gfx/Renderable.h"

class HudElement : public Renderable {
 public:
  HudElement(UColor colour, int32_t side, const UString& text1, const UString& text2);
  ~HudElement() override;

  // The slide: position = base moved out by the panel's width x (1 - k)
  // towards the side, k = 1 - (1 - f)^2 with f = clamp(2 x age, 0, 1).
  void tick(double time, double delta) override;
  // The panel, then the two texts in "fontSmall", half-transparent white.
  void render() override;

  // The resting position relative to the parent.
  V3 base;
  // -1 or 1: the screen half of the HUD's panels.
  int32_t side;
  UString text1;
  UString text2;
};
