#pragma once
// A volume selector of the sound settings: steps of 1, its value drawn as a
// row of bars, and every press on it plays the click and applies the settings
// at once, so the player hears the new volume as it changes.

#include <cstdint>

#include "menus/ValueSelector.h"

class SoundValueSelector : public ValueSelector {
 public:
  SoundValueSelector(const V3& position, int32_t* value, int32_t minValue, int32_t maxValue, const UString& caption,
                     const UString& hint);

  // One "|" per unit of the value, 7 apart from 84 left of the value's
  // position (mirrored in a right-to-left language).
  void renderValue(const V3& position) override;
  // The click and its sound, then the settings applied.
  void onClick() override;
};
