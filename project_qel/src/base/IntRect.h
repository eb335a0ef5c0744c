#pragma once
// A rectangle of whole pixels, stored left, top, bottom, right (in this order).
// Left and top are inclusive, right and bottom exclusive.

#include <cstdint>

struct IntRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t right = 0;

  constexpr int32_t width() const { return right - left; }
  constexpr int32_t height() const { return bottom - top; }
  constexpr bool operator==(const IntRect& o) const = default;
};

static_assert(sizeof(IntRect) == 16, "four 32-bit fields");
