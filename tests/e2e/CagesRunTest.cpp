// A saved game at wave 6 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 6 (planet 0,
// its seventh wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 7" on the first messenger and "Caged Animals" on the
// second (F9 shoots them), and the pause menu's quit and the main menu's Yes
// end the program cleanly.
#include "e2e/SavedWaveRun.h"

namespace CagesRunTest {

using namespace e2e;

// The wave save's first fields for wave 6: planet 0, its seventh wave.
const std::vector<uint8_t> kWave6Fields{0x06, 0x00, 0x06};

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run.
constexpr double kSetupSeconds = 6.6;

class CagesRun : public SavedWaveRun {};

TEST_F(CagesRun, AWave6SaveContinuedFromTheMenuShowsItsTitleOnTheMessengers) {
  flySavedWave({.fields = kWave6Fields,
                .shots = {{kSetupSeconds + 2.5, "e2e_wave6"}}});
}

}  // namespace CagesRunTest
