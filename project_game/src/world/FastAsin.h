#pragma once
// The table-driven arcsine of the game: 256 entries asin(i / 255) and a
// linear interpolation between them. Every peer fills its table the same way,
// so every peer gets the same values. Ratios above 1 follow the last segment
// on past pi/2, which the beam test relies on at a sphere's rim.

class FastAsin {
 public:
  static constexpr int kEntries = 256;

  // table[i] = asin(i / 255), i = 0 .. 255.
  static void fillTable(float* table);
  // The arcsine of |x| from a filled table: the entry below |x| x 255 (at
  // most the last but one) plus the interpolated step to the next.
  static float lookup(const float* table, float x);
  // The same from a table of this class's own, filled on first use.
  static float get(float x);
};
