#pragma once
// The size of a measured text: in whole pixels as the fonts count them, and as
// the floats that layout code works with.

#include <cstdint>

struct TextSizeRaw {
  int32_t width = 0;
  int32_t height = 0;

  constexpr bool operator==(const TextSizeRaw& o) const = default;
};

struct TextSize {
  float width = 0.0f;
  float height = 0.0f;

  constexpr bool operator==(const TextSize& o) const = default;
};
