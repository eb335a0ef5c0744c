#pragma once
// Seeds of the game random generator chosen for the draw they give.

#include <cstdint>

// The seed whose next draw gives the upper 16 bits wanted (the generator's
// step inverted: its multiplier is odd, so it has an inverse modulo 2^32).
inline uint32_t seedBefore(uint32_t upper16) {
  uint32_t inverse = 214013u;
  for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
  return ((upper16 << 16) - 2531011u) * inverse;
}

// The seed after n steps from the seed.
inline uint32_t seedAfter(uint32_t seed, int n) {
  for (int i = 0; i < n; ++i) seed = seed * 214013u + 2531011u;
  return seed;
}
