// A saved game at wave 45 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 45 (planet
// 4, its sixth wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 46" on the first messenger and "Cardinality of Four" on
// the second (F9 shoots them), its first stage comes in from the top (F9
// shoots it), and the pause menu's quit and the main menu's Yes end the
// program cleanly.
#include <gtest/gtest.h>

#include "e2e/SavedWaveRun.h"

namespace CardinalRunTest {

using namespace e2e;

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run and its first stage 3 s later, whose rows stream in from 1 s on.
constexpr double kSetupSeconds = 6.6;

class CardinalRun : public SavedWaveRun {};

TEST_F(CardinalRun, AWave45SaveContinuedFromTheMenuShowsItsTitleAndTheFirstStageFromTheTop) {
  flySavedWave({.fields = {0x2D, 0x04, 0x05},
                .shots = {{kSetupSeconds + 1.5, "e2e_wave45_title"}, {kSetupSeconds + 3.0 + 3.0, "e2e_wave45"}}});
}

}  // namespace CardinalRunTest
