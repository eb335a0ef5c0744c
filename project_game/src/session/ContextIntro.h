#pragma once
// The story intro between the logo screen and the main menu: the maker's
// presentation, the title logo with the legal notice, then the opening story
// as a text crawl; at 75 s the picture fades to black and after 77 s the
// intro closes. Coming on top it starts from a black screen, which the
// manager's fade then lifts.

#include "engine/Context.h"

class ContextIntro : public Context {
 public:
  // Sets the level and the target of the screen fade to 1 (covered).
  void onActivate(bool bFirstActivation) override;
  // The timeline on the local clock (an event at T fires in the one frame
  // with t - delta < T <= t, t - delta being the time of the frame before),
  // then the children.
  void tickContents(double time, double delta) override;

  // The intro's own flag, which the game root sets when it builds it.
  bool bStartupIntro = false;

 private:
  // The local time of the timeline's last frame: an event fires exactly once
  // even where the sum of the steps, less the last step, rounds past it.
  double timelinePrevious = 0.0;
};
