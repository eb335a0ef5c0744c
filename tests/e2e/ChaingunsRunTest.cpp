// A saved game at wave 46 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 46 (planet
// 4, its seventh wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 47" on the first messenger and "Heavy Metal" on the
// second (F9 shoots them), and the pause menu's quit and the main menu's Yes
// end the program cleanly.
#include <gtest/gtest.h>

#include "e2e/SavedWaveRun.h"

namespace ChaingunsRunTest {

using namespace e2e;

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run.
constexpr double kSetupSeconds = 6.6;

class ChaingunsRun : public SavedWaveRun {};

TEST_F(ChaingunsRun, AWave46SaveContinuedFromTheMenuShowsItsTitleOnTheMessengers) {
  flySavedWave({.fields = {0x2E, 0x04, 0x06}, .shots = {{kSetupSeconds + 2.5, "e2e_wave46"}}});
}

}  // namespace ChaingunsRunTest
