#pragma once
// The advanced display settings: video mode, frame-rate cap, full screen,
// letterbox (only with full screen), vertical sync, bilinear filtering and
// the frame-rate counter. The flags are the configuration record's; the mode
// is an index into the graphics engine's list, kept here. Closing the page
// hands the mode and the record to the engine, which resets the device only
// when something that needs it has changed.

#include <cstdint>
#include <vector>

#include "base/UString.h"
#include "menus/ContextMenuPage.h"

class CheckBox;

class ContextAdvancedGraphics : public ContextMenuPage {
 public:
  ContextAdvancedGraphics();
  ~ContextAdvancedGraphics() override;

  // The menu's tick; Letterbox is disabled while full screen is off.
  void tickContents(double time, double delta) override;
  // On closing, the settings applied with the chosen mode.
  void onDeactivate(bool bClosing) override;

  // The size to apply: the chosen mode's, or (-1, -1), which keeps the
  // current one, while the list is empty or the current mode is not in it
  // and the player left the selector where it started.
  void chosenSize(int32_t& width, int32_t& height) const;

  std::vector<UString> modeNames;
  int32_t modeIndex = 0;
  CheckBox* fullScreenBox = nullptr;
  CheckBox* letterboxBox = nullptr;

 private:
  // Whether the current display mode is in the list, and where the selector started.
  bool bCurrentModeListed = false;
  int32_t initialModeIndex = 0;
};
