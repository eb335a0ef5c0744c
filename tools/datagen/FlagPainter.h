#pragma once
// The language flags: flag k in skin 2k and, highlighted (lighter, with a
// bright frame), in skin 2k + 1, for the languages en fr de it es ru he el pl
// ro pt ja ko in this order, each drawn as that language's flag.

#include "language/ResourceManifest.h"

class MemoryImageFile;

class FlagPainter {
 public:
  static constexpr int kFlagCount = 13;
  // The ISO codes of the flags, in skin order.
  static const char* const kCodes[kFlagCount];

  // Draws as many flags as the sheet has skin pairs (at most kFlagCount).
  static void paint(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image);
};
