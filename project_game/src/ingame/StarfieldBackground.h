#pragma once
// A tiled, scrolling starfield behind menus, cutscenes and play, in five
// plain looks and a hyperspace look. Its owner moves the scroll speed and
// direction (4 s per move); the tiling offset stays within one skin. The
// hyperspace look is drawn at the high graphics detail only, and no look is
// drawn into the alpha pass of a ".tga" screenshot.

#include <cstdint>

#include "base/V3.h"
#include "gfx/Renderable.h"
#include "object/InterpolatedValue.h"

class StarfieldBackground : public Renderable {
 public:
  explicit StarfieldBackground(bool bHyperspace);
  ~StarfieldBackground() override;

  // Styles 0..4 pick "starfieldZK1:0" .. "starfieldZK5:0"; a hyperspace
  // starfield keeps "starfieldHyperspace:0"; other styles keep the skin.
  void setStyle(int style);
  // Speed and angle, then the scroll, wrapped to the skin's size.
  void tick(double time, double delta) override;
  // The skin tiled over what the current screen's camera shows, edge to edge
  // whatever the skin's origin.
  void render() override;

  InterpolatedValue scrollSpeed;
  InterpolatedValue scrollAngle;
  V3 scroll;
  bool bHyperspace = false;
  int32_t style = 4;
};
