#pragma once
// The title logo with two "twirl" rings behind it, a black shadow ring and a
// lit one above it, tilted towards the camera and spinning. The rings grow to
// three times their size over the second after the logo's fade-in has ended.

#include "fx/FadingRenderable.h"

class LogoItem : public FadingRenderable {
 public:
  // Shown at once for good, with no fades unless the owner sets them.
  LogoItem();
  ~LogoItem() override;

  // The fade, the alpha copied into the parts, the tilt, spin and growth.
  void tick(double time, double delta) override;
  // Once the delay is over: the shadow ring, the ring, the logo on top.
  void render() override;
  // The parts take the item's world transform as their parent transform.
  void updateXform() override;

  Renderable logo;
  Renderable twirlShadow;
  Renderable twirl;
  double clock = 0.0;
};
