#pragma once
// The data generator's own random numbers: a small generator seeded from a
// text, so that every file's content follows from its name alone and the same
// on every build and machine.

#include <cstdint>
#include <string_view>

class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed);
  // Seeded from the text's FNV-1a hash.
  explicit SynthRandom(std::string_view text);

  // FNV-1a, 32 bits, of the bytes of the text.
  static uint32_t hash(std::string_view text);

  uint32_t next();
  // In [0, 1).
  double unit();
  // In [low, high).
  double range(double low, double high);
  // 0 to count - 1.
  int below(int count);
  // In [-1, 1).
  double noise();

 private:
  uint64_t state_;
};
