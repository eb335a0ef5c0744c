// A saved game at wave 11 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 11 (planet
// 1, its second wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 12" on the first messenger and "Interdimensional
// Portals" on the second (F9 shoots them), the pod comes down to the centre
// and fills both grids (F9 shoots it), and the pause menu's quit and the
// main menu's Yes end the program cleanly.
#include "e2e/SavedWaveRun.h"

namespace SpawnerRunTest {

using namespace e2e;

// The wave save's first fields for wave 11: planet 1, its second wave.
const std::vector<uint8_t> kWave11Fields{0x0B, 0x01, 0x01};

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run and its build 3 s later; the pod lets its first pair out 4 s after
// the build, and 40 in 2 s.
constexpr double kSetupSeconds = 6.6;

class SpawnerRun : public SavedWaveRun {};

TEST_F(SpawnerRun, AWave11SaveContinuedFromTheMenuShowsItsTitleAndThePodFillingTheGrids) {
  flySavedWave({.fields = kWave11Fields,
                .shots = {{kSetupSeconds + 1.5, "e2e_wave11_title"},
                           {kSetupSeconds + 3.0 + 7.0, "e2e_wave11"}}});
}

}  // namespace SpawnerRunTest
