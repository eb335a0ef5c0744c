#pragma once
// One display mode of the adapter's list: its size and its aspect ratio as a
// small fraction.

#include <cstdint>

#include "base/UString.h"
#include "object/QelBase.h"

class VideoMode : public QelBase {
 public:
  // The fraction is the first common one within 0.01 of width / height, else a
  // whole number n : 1 within 0.01, else width : height.
  VideoMode(int32_t width, int32_t height);

  // "%dx%d", with " (%d:%d)" and the fraction when it is not width : height.
  UString toString() const;

  int32_t width = 0;
  int32_t height = 0;
  int32_t aspectNumerator = 0;
  int32_t aspectDenominator = 0;
};
