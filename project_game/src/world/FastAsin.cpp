#include "world/FastAsin.h"

#include <array>
#include <cmath>

void FastAsin::fillTable(float* table) {
  for (int i = 0; i < kEntries; ++i) table[i] = float(std::asin(double(float(i / 255.0))));
}

float FastAsin::lookup(const float* table, float x) {
  const float ax = std::fabs(x);
  const float c = 1.0f / 255.0f;
  // Clamped before the conversion, so that an infinite or undefined ratio
  // still picks an entry.
  const float scaled = ax * 255.0f;
  const int i = scaled >= 254.0f ? 254 : scaled > 0.0f ? int(scaled) : 0;
  return table[i] + (ax - float(i) * c) / c * (table[i + 1] - table[i]);
}

float FastAsin::get(float x) {
  static const std::array<float, kEntries> table = [] {
    std::array<float, kEntries> t{};
    fillTable(t.data());
    return t;
  }();
  return lookup(table.data(), x);
}
