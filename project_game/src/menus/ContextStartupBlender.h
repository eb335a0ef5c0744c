#pragma once
// The start-up backdrop, the background of the intro and of the menu screens:
// a blending screen with a starfield in its default look, whose view rises 16
// units a second so that the stars drift down. The menus share one, so the
// drift runs on without a jump from one screen to the next.

#include "engine/ContextBlender.h"

class ContextStartupBlender : public ContextBlender {
 public:
  // The blending screen, then its one child: a starfield without the hyperspace look.
  ContextStartupBlender();

  // The children, then the camera's base position rises by 16 x delta.
  void tickContents(double time, double delta) override;
};
