#pragma once
// The debug overlay that a ticking frame draws after the console while the
// engine's debugLevel is nonzero, in the console's camera: bit 1 the frame
// line, bit 2 the clocks, phases, counters, resident memory and input, bit 4
// the frame-time and memory graphs along the bottom edge.

#include <vector>

#include "base/UString.h"

class Qel;

class DebugOverlay {
 public:
  // The text lines of bits 1 and 2, top first.
  static std::vector<UString> textLines(const Qel& engine);
  // Draws the overlay; the graphs' vertex buffers live only during the call.
  static void draw(Qel& engine);
  // The memory graph's units per megabyte: 16, halved while the newest total
  // stands above the top.
  static double memoryScale(double bottom, double top, double newestMegabytes);
};
