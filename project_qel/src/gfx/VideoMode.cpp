/*
 * Gives a display size a short aspect fraction when its ratio is close to a common one or a whole
 * number, and prints both.
 */
#include "gfx/VideoMode.h"

#include <cmath>

#include "base/Format.h"

namespace {

struct Fraction {
  float value;
  int32_t numerator, denominator;
};

constexpr Fraction kCommonFractions[] = {
    {1.25f, 5, 4}, {1.33f, 4, 3}, {1.5f, 3, 2}, {1.6f, 16, 10}, {1.66f, 5, 3}, {1.77f, 16, 9},
};

} // namespace

VideoMode::VideoMode(int32_t width, int32_t height)
    : width(width), height(height), aspectNumerator(width), aspectDenominator(height) {
  // Zero height would divide by zero below; width : height stays.
  if (height <= 0) return;
  const float ratio = float(width) / float(height);
  for (const Fraction& f : kCommonFractions) {
    // 1366x768 gives 1.7786, less than 0.01 from 1.77, so it counts as 16:9.
    if (std::fabs(ratio - f.value) < 0.01f) {
      aspectNumerator = f.numerator;
      aspectDenominator = f.denominator;
      return;
    }
  }
  const int32_t whole = width / height;
  if (std::fabs(ratio - float(whole)) < 0.01f) {
    aspectNumerator = whole;
    aspectDenominator = 1;
  }
}

UString VideoMode::toString() const {
  if (aspectNumerator == width && aspectDenominator == height) return formatString(u"%dx%d", width, height);
  return formatString(u"%dx%d (%d:%d)", width, height, aspectNumerator, aspectDenominator);
}
