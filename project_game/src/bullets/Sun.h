#pragma once
// A glowing ball: its own skin "sun:0" at the sun scale and colour, drawn over
// a picture of another skin (a corona) at the picture's scale and colour. The
// picture does not turn; it follows the sun's transform. A local drawing,
// never registered nor replicated.

#include "gfx/Renderable.h"

class Skin;

class Sun : public Renderable {
 public:
  Sun(V3 at, UColor colour, Skin* pictureSkin, float pictureScale, UColor pictureColour, float sunScale);

  // The picture keeps to the sun's transform; the time goes on to it.
  void tick(double time, double delta) override;
  // The picture, then the sun's own skin.
  void render() override;

  Renderable picture;
};
