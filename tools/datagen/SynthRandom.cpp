/*
 * Turns a seed or a text into a repeatable sequence; every draw goes through next, so the number
 * and order of calls decide each later value.
 */
#include "SynthRandom.h"

SynthRandom::SynthRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

SynthRandom::SynthRandom(std::string_view text) : SynthRandom(uint64_t(hash(text))) {}

uint32_t SynthRandom::hash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    // The cast stops bytes from 128 up sign-extending where char is signed.
    h ^= uint8_t(c);
    h *= 16777619u;
  }
  return h;
}

// splitmix64 steps, the upper half of each.
uint32_t SynthRandom::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return uint32_t((z ^ (z >> 31)) >> 32);
}

double SynthRandom::unit() { return next() / 4294967296.0; }

double SynthRandom::range(double low, double high) { return low + (high - low) * unit(); }

// A count of zero or less gives 0 without drawing, so the sequence does not advance.
int SynthRandom::below(int count) { return count > 0 ? int(next() % uint32_t(count)) : 0; }

double SynthRandom::noise() { return unit() * 2.0 - 1.0; }
