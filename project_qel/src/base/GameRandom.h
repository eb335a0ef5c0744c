#pragma once
// The game random generator: one global 32-bit seed for local choices (looks,
// effects, host and session identities). It is never synchronised between
// peers; whatever must match on every peer uses the session's own generator.

#include <cstdint>

// The generator's state. Code may read and step it directly.
extern uint32_t gameRandomSeed;

// The engine object seeds it once at start-up.
void setGameRandomSeed(uint32_t seed);

// One step: seed = seed * 214013 + 2531011 (wrapping); returns the new seed.
inline uint32_t gameRandomStep() {
  gameRandomSeed = gameRandomSeed * 214013u + 2531011u;
  return gameRandomSeed;
}

// One step; the upper 16 bits of the new seed, 0 to 65535.
inline uint32_t gameRandomNext() { return gameRandomStep() >> 16; }

// One step; the upper 16 bits divided by 65536, in [0, 1).
inline float gameRandomFloat() { return float(gameRandomNext()) / 65536.0f; }
