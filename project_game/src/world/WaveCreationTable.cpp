/*
 * Answers which class plays a wave and how many variants a class has, both from one hand-written
 * list of classes with their wave numbers. The first query expands the text lists into two arrays,
 * one indexed by wave and one parallel to the rows, and later queries read those. The position of
 * a number in its list decides its variant, so the lists are data whose order matters.
 */
#include "world/WaveCreationTable.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

struct ClassRow {
  const char* className;
  // Wave numbers in increasing order, single ones and ranges "a-b".
  std::string_view waves;
  // Every wave of the class is variant 0.
  bool bOneVariant = false;
};

// In the list "4 14 24 44 64 84 94 114", wave 24 is variant 2 and the class has 8 variants.
// Inserting a number in the middle shifts the variant of each later one. Each number must stay
// below WAVE_COUNT, because it indexes the lookup array without a check, and must stand in one row
// only, because a later row would overwrite an earlier one.
constexpr ClassRow kRows[] = {
    {"WaveFirst", "0"},
    {"WaveClassic2x2D", "1 113"},
    {"WaveBarrierIntroduction5", "2"},
    {"WaveAmphitheatre", "3"},
    {"WaveSafeboxFlyBy", "4 14 24 44 64 84 94 114"},
    {"WaveSurfing", "5"},
    {"WaveEnemyCages", "6 85"},
    {"WaveBlackHoles", "7 98"},
    {"Wave2GridSpin", "8 116"},
    {"WaveBossHenterpriseA", "9"},
    {"Wave2SquareSwap", "10"},
    {"WaveSpawnerIntroduction", "11"},
    {"WaveSplitCurtains", "12 96"},
    {"Wave4CyclicGroups", "13 88"},
    {"WaveBowKnot", "15 91"},
    {"WaveFenceRows", "16"},
    {"WaveCornSun", "17"},
    {"Wave360GridRipple", "18 95"},
    {"WaveBossSpecialForces", "19"},
    {"WaveFlag", "20"},
    {"WaveChaingunIntroduction", "21"},
    {"WaveSwimming5", "22"},
    {"WaveSpawnerRandom", "23"},
    {"WaveInfinity8", "25"},
    {"Wave4LaneCrossing", "26"},
    {"WaveFootballKick", "27 111"},
    {"WaveMarchingColumns", "28"},
    {"WaveBossSpecialNeeds", "29"},
    {"WaveEditorLevel", "30-39 50-59 70 72-79", true},
    {"WavePilotIntroduction", "40"},
    {"Wave4Astronauts", "41"},
    {"WaveCentipede", "42"},
    {"Wave5Saucers4Vendors", "43"},
    {"Wave4CardinalDirections", "45"},
    {"Wave2Chainguns", "46"},
    {"WaveCornFireworks", "47"},
    {"WaveSpawnerRow", "48"},
    {"WaveBossHenperor", "49"},
    {"WaveMarchingU", "60"},
    {"Wave360Crossing", "61"},
    {"Wave3ChaingunWeave", "62"},
    {"WaveUShape", "63"},
    {"Wave4LaneHighway", "65"},
    {"WaveSpawnerCrossing", "66"},
    {"WaveBubbleChain", "67"},
    {"WaveWormhole", "68"},
    {"WaveBossHenterpriseB", "69"},
    {"WaveEditorLevelMusic", "71"},
    {"WaveQuadrantReinforcements", "80"},
    {"WaveSphereShips", "81"},
    {"WaveBowKnot2Sided", "82"},
    {"WaveVerticalFences", "83"},
    {"WaveFlowers", "86"},
    {"WaveFromCoverToCover", "87"},
    {"WaveBossSpecialBoth", "89"},
    {"Wave3DescendingGroups", "90"},
    {"Wave3x3Squares", "92"},
    {"WaveClassic2x2E", "93"},
    {"WaveSpaceInvaders", "97"},
    {"WaveBossCrabV2", "99"},
    {"WaveEditorLevelEarth", "100-109"},
    {"WaveClassic2Squares", "110"},
    {"WaveHighwayFromZK4", "112"},
    {"WaveConcentricTriangles", "115"},
    {"Wave4Chainguns", "117"},
    {"WaveSafeboxFinal", "118"},
    {"WaveBossHenterpriseC", "119"},
};

// Calls f(wave) for every wave number of a row's list, in order.
template <class F>
void forEachWave(std::string_view list, F f) {
  size_t i = 0;
  // Reads digits from the shared position i and leaves i on the first character that is no digit.
  // The lists may hold only digits, '-' and spaces: on any other character the outer loop would
  // stop advancing.
  auto number = [&] {
    int32_t n = 0;
    while (i < list.size() && list[i] >= '0' && list[i] <= '9') n = n * 10 + (list[i++] - '0');
    return n;
  };
  while (i < list.size()) {
    const int32_t first = number();
    int32_t last = first;
    if (i < list.size() && list[i] == '-') {
      ++i;
      last = number();
    }
    // A single number is a range of one, since last starts out equal to first; "30-39" gives ten
    // calls.
    for (int32_t w = first; w <= last; ++w) f(w);
    while (i < list.size() && list[i] == ' ') ++i;
  }
}

struct Lookup {
  std::array<WaveCreationTable::Entry, WaveCreationTable::WAVE_COUNT> byWave{};
  std::array<int32_t, std::size(kRows)> variants{};

  Lookup() {
    for (size_t r = 0; r < std::size(kRows); ++r) {
      int32_t count = 0;
      forEachWave(kRows[r].waves, [&](int32_t w) {
        // The count before this wave is its variant, so "100-109" gives wave 103 variant 3. A row
        // with bOneVariant still counts, but stores 0 here and 1 as its total.
        byWave[size_t(w)] = {kRows[r].className, kRows[r].bOneVariant ? 0 : count};
        ++count;
      });
      variants[r] = kRows[r].bOneVariant ? 1 : count;
    }
  }
};

const Lookup& lookup() {
  // Built on the first call and constant afterwards; C++ guarantees that this initialization runs
  // once, even with several threads.
  static const Lookup table;
  return table;
}

}  // namespace

WaveCreationTable::Entry WaveCreationTable::find(int32_t wave) {
  if (wave < 0 || wave >= WAVE_COUNT) return {};
  return lookup().byWave[size_t(wave)];
}

int32_t WaveCreationTable::variantCount(const char* className) {
  if (!className) return 1;
  // Names are compared by content, so the caller's string need not be the table's own pointer. The
  // row index r also selects the total in variants.
  for (size_t r = 0; r < std::size(kRows); ++r)
    if (std::strcmp(kRows[r].className, className) == 0) return lookup().variants[r];
  return 1;
}
