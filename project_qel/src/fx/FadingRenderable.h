#pragma once
// A picture that shows after a delay, fades in, holds and fades out, then
// ends: the start-up logo and splash screens are made of it. The fades write
// only the alpha of the object's colour. Times are in seconds.

#include "gfx/Renderable.h"

class FadingRenderable : public Renderable {
 public:
  FadingRenderable();
  ~FadingRenderable() override;

  // QelBase's tick; the delay runs down first. Once it is over, shown grows by
  // the step while it is below total, and the alpha follows the fade-in
  // (shown / fadeIn) or the fade-out ((total - shown) / fadeOut), 255 between
  // them; on the first tick after shown has reached total the object ends.
  void tick(double time, double delta) override;
  // Drawn only once the delay is over.
  void render() override;

  // Time before it shows.
  double delay = 0.0;
  // The whole visible time.
  double total = 999999.0;
  // Fade times; 0 for none.
  double fadeIn = 0.0;
  double fadeOut = 0.0;
  // Time shown so far.
  double shown = 0.0;
};
