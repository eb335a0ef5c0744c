#pragma once
// The current player's career statistics, opened from the career hub: twelve
// rows of a label and its value, built once from the profile's career record.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "menus/ContextMenuPage.h"

class ContextCareerStatistics : public ContextMenuPage {
 public:
  // The title, BACK and the twelve rows of the current profile's totals.
  ContextCareerStatistics();

  // The label ending 5 units before the position and the value beginning 5
  // units after it, both mirrored for right-to-left reading.
  void addStatLine(const V3& position, const UString& label, const UString& value);
};

// The career score of whole billions and units below them, thousands
// separated. Units of a billion and more (a hand-edited profile) are carried
// into the billions, in 64 bits.
UString formatCareerScore(int32_t units, int32_t billions);
// Seconds as hours:minutes:seconds, the hours unlimited; the seconds are held
// within the int32 range before they are truncated.
UString formatFlightTime(double seconds);
// numerator / denominator as a percentage with two decimals, unclamped; 0.00%
// for a denominator of 0 or less.
UString formatPercentage(int32_t numerator, int32_t denominator);
