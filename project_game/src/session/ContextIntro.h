#pragma once
// The intro screen. Its scenes come with the menu screens; coming on top it
// starts from a black screen, which the manager's fade then lifts.

#include "engine/Context.h"

class ContextIntro : public Context {
 public:
  void onActivate(bool bFirstActivation) override;

  // The intro's own flag, which the game root sets when it builds it.
  bool bStartupIntro = false;
};
