#pragma once
// The description of a picture sheet: the picture's size, whether it has an
// alpha channel, and the rectangle and origin adjustment of each skin cut from
// it. Its stored form (the compiled ".preload" file beside the sheet's ".ini")
// is little-endian:
//   u32 format number (1, not checked when read), i32 width, i32 height,
//   u8 has-alpha, 3 reserved bytes (0), i32 skin count N, then N records of
//   i32 left, top, width, height, originAdjustX, originAdjustY.

#include <cstdint>
#include <vector>

#include "base/UString.h"

struct SheetSkinRecord {
  int32_t left = 0, top = 0, width = 0, height = 0;
  // Picture pixels by which the drawn picture moves right and down.
  int32_t originAdjustX = 0, originAdjustY = 0;
  bool operator==(const SheetSkinRecord& o) const = default;
};

struct SheetDescription {
  static constexpr uint32_t FORMAT = 1;
  static constexpr uint32_t HEADER_BYTES = 20;
  static constexpr uint32_t RECORD_BYTES = 24;

  int32_t width = 0;
  int32_t height = 0;
  bool bHasAlpha = false;
  std::vector<SheetSkinRecord> skins;

  std::vector<uint8_t> toBytes() const;
  // Reads the stored form; false with the problem when the bytes are not
  // what their skin count needs, a size is out of range or a skin fails
  // checkSkins.
  bool fromBytes(const uint8_t* data, uint32_t size, UString& problem);
  // True when every skin lies within the picture, at least one pixel wide and
  // high, and moves its origin by no more than a picture's largest side;
  // false with the first skin that does not.
  bool checkSkins(UString& problem) const;

  bool operator==(const SheetDescription& o) const = default;
};
