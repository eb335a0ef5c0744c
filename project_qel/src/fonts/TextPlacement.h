#pragma once
// Where the placement flags of the fonts put a text's pen relative to its
// anchor, for a text of a given width in a cell with given lines (whole
// pixels, y upward; halves truncated towards zero; set flags add up).

#include <cstdint>

#include "base/V3.h"

struct TextPlacement {
  static V3 offset(uint32_t textFlags, int32_t textWidth, int32_t cellHeight, int32_t uppercaseLine,
                   int32_t baseline);
};
