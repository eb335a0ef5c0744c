// A saved game at wave 97 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 97 (planet
// 9, its eighth wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 98" on the first messenger and "Tribute" on the second
// (F9 shoots them), and the pause menu's quit
// and the main menu's Yes end the program cleanly.
#include "e2e/SavedWaveRun.h"

namespace TributeRunTest {

using namespace e2e;

// varints carry six bits in the first), planet 9, its eighth wave.
const std::vector<uint8_t> kWave97Fields{0xA1, 0x01, 0x09, 0x07};

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run.
constexpr double kSetupSeconds = 6.6;

class TributeRun : public SavedWaveRun {};

TEST_F(TributeRun, AWave97SaveContinuedFromTheMenuShowsItsTitleOnTheMessengers) {
  flySavedWave({.fields = kWave97Fields,
                .shots = {{kSetupSeconds + 2.5, "e2e_wave97"}}});
}

}  // namespace TributeRunTest
