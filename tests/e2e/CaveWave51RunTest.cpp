// A saved game at wave 51 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 51 (planet
// 5, the cave, its second wave) and signed again as the program signs it.
// The wave's set-up shows "Wave 52" on the first messenger over the cave's
// rock wall; F9 shoots it with the wave's polyp strands in the view, and the
// pause menu's quit and the main menu's Yes end the program cleanly.
#include "e2e/SavedWaveRun.h"

namespace CaveWave51RunTest {

using namespace e2e;

// The wave save's first fields for wave 51: planet 5, its second wave.
const std::vector<uint8_t> kWave51Fields{0x33, 0x05, 0x01};

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run.
constexpr double kSetupSeconds = 6.6;

class CaveWave51Run : public SavedWaveRun {};

TEST_F(CaveWave51Run, AWave51SaveContinuedFromTheMenuShowsWave52OverTheCave) {
  flySavedWave({.fields = kWave51Fields,
                .shots = {{kSetupSeconds + 2.5, "e2e_cave_wave51"}},
                .linesInOrder = {"Level loaded in"}});
}

}  // namespace CaveWave51RunTest
