#pragma once
// The session's synchronised random generator: a 32-bit Mersenne Twister that
// every peer seeds at the same point of the command stream and draws from only
// in code that runs on both sides, so that all peers get the same numbers.
// Purely local choices use the game random generator instead. Recordings keep
// the whole record.

#include <cstdint>

class NetRandom {
 public:
  static constexpr int32_t N = 624;
  static constexpr int32_t UNSEEDED = 625;
  static constexpr uint32_t DEFAULT_SEED = 5489;

  // The standard initialisation from one word.
  void seed(uint32_t s);
  // The next tempered word; an unseeded generator first seeds with DEFAULT_SEED.
  uint32_t next();
  // 0 .. n-1 (next() modulo n); 0 without drawing when n is 0. Only in code
  // that runs on both sides (fatal otherwise).
  uint32_t getI(uint32_t n);
  // From 0 up to max; 0.0 without drawing when max is 0. Only in code that
  // runs on both sides (fatal otherwise).
  float getF(float max);

  uint32_t state[N] = {};
  int32_t index = UNSEEDED;  // the next word to use
};

static_assert(sizeof(NetRandom) == 2500, "the generator's record is stored whole");
