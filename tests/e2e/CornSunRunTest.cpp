// A saved game at wave 17 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 17 (planet
// 1, its eighth wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 18" on the first messenger, "Popcorn" on the second and
// "Turn up the heat!" on the third (F9 shoots them), and the pause menu's
// quit and the main menu's Yes end the program cleanly.
#include "e2e/SavedWaveRun.h"

namespace CornSunRunTest {

using namespace e2e;

// The wave save's first fields for wave 17: planet 1, its eighth wave.
const std::vector<uint8_t> kWave17Fields{0x11, 0x01, 0x07};

// The wave's set-up (its lines for 3 s) comes about kSetupSeconds into the run.
constexpr double kSetupSeconds = 6.6;

class CornSunRun : public SavedWaveRun {};

TEST_F(CornSunRun, AWave17SaveContinuedFromTheMenuShowsItsThreeLinesOnTheMessengers) {
  flySavedWave({.fields = kWave17Fields,
                .shots = {{kSetupSeconds + 2.5, "e2e_wave17"}}});
}

}  // namespace CornSunRunTest
