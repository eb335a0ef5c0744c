#pragma once
// The career's shop, opened from the career hub: the 31 unlockable features
// as a strip of panels that scrolls with two arrows or by dragging, the keys
// available and how many features are bought. Buying lowers the keys and
// switches the feature on; of the backgrounds and of the rare paint jobs at
// most one is switched on at a time.

#include <cstdint>

#include "menus/ContextMenuPage.h"
#include "object/InterpolatedValue.h"

class MenuButton;

class ContextCareerUnlockables : public ContextMenuPage {
 public:
  static constexpr float kSlotWidth = 250.0f;
  static constexpr int32_t kFirstCentre = 1;
  static constexpr int32_t kLastCentre = 29;

  // The strip with its 31 panels, the title, BACK, the arrows and the key
  // icon; the strip slides in towards the start of the reading order, at rest.
  ContextCareerUnlockables();

  // Drag and glide, the strip's camera, the widgets, the arrows, then the
  // exclusive groups against the flags as they were before this frame.
  void tickContents(double time, double delta) override;
  // The widgets, the keys beside their icon and the count of bought features.
  void renderContents() override;

  // The feature's language keys and price, in index order.
  struct Feature {
    const char16_t* nameKey;
    const char16_t* hintKey;
    int32_t cost;
  };
  static const Feature kFeatures[31];

  ContextMenu* strip = nullptr;
  int32_t centreSlot = kFirstCentre;
  InterpolatedValue scroll{4.0f, 3};
  MenuButton* previousButton = nullptr;
  MenuButton* nextButton = nullptr;
  // The strip's glide after a flick, units per second; a new page starts at rest.
  float glideVelocity = 0.0f;
};
