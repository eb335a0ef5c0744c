// A saved game at wave 27 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 27 (planet
// 2, its eighth wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 28" on the first messenger and "Kick-Off" on the second
// (F9 shoots them), and the pause menu's quit
// and the main menu's Yes end the program cleanly.
#include "e2e/SavedWaveRun.h"

namespace KickOffRunTest {

using namespace e2e;

// The wave save's first fields for wave 27: planet 2, its eighth wave.
const std::vector<uint8_t> kWave27Fields{0x1B, 0x02, 0x07};

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run.
constexpr double kSetupSeconds = 6.6;

class KickOffRun : public SavedWaveRun {};

TEST_F(KickOffRun, AWave27SaveContinuedFromTheMenuShowsItsTitleOnTheMessengers) {
  flySavedWave({.fields = kWave27Fields,
                .shots = {{kSetupSeconds + 2.5, "e2e_wave27"}}});
}

}  // namespace KickOffRunTest
