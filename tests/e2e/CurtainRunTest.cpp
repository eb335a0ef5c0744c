// A saved game at wave 12 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 12 (planet
// 1, its third wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 13" on the first messenger and "Raise the Curtain" on
// the second (F9 shoots them), and the pause menu's quit and the main menu's
// Yes end the program cleanly.
#include "e2e/SavedWaveRun.h"

namespace CurtainRunTest {

using namespace e2e;

// The wave save's first fields for wave 12: planet 1, its third wave.
const std::vector<uint8_t> kWave12Fields{0x0C, 0x01, 0x02};

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run.
constexpr double kSetupSeconds = 6.6;

class CurtainRun : public SavedWaveRun {};

TEST_F(CurtainRun, AWave12SaveContinuedFromTheMenuShowsItsTitleOnTheMessengers) {
  flySavedWave({.fields = kWave12Fields,
                .shots = {{kSetupSeconds + 2.5, "e2e_wave12"}}});
}

}  // namespace CurtainRunTest
