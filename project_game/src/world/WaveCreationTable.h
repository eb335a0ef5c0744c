#pragma once
// Which wave class plays which of the campaign's 120 waves, and under which
// variant: a class's variant is the position of the wave number in its list,
// counted from 0, except for the level-document class, whose waves are all
// variant 0.

#include <cstdint>

class WaveCreationTable {
 public:
  static constexpr int32_t WAVE_COUNT = 120;

  struct Entry {
    const char* className = nullptr;
    int32_t variant = 0;
  };

  // The class and variant of a wave number; no class outside 0 .. 119.
  static Entry find(int32_t wave);
  // How many variants the class plays: 1 for a class that the table does not
  // name (a plain wave) and for the level-document class.
  static int32_t variantCount(const char* className);
};
