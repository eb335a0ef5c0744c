#pragma once
// The sound options: audio quality, the two volumes (applied at every press),
// music during play and the global mute (applied at every click), all bound
// to the configuration record; everything is applied once more on closing.

#include "menus/ContextMenuPage.h"

class ContextSoundOptions : public ContextMenuPage {
 public:
  ContextSoundOptions();
  ~ContextSoundOptions() override;

  // Closing applies the settings, which also hands over the sample rate.
  void onDeactivate(bool bClosing) override;
};
