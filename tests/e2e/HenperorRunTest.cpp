// A saved game at wave 49 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 49 and
// signed again as the program signs it. The boss wave's title shows on the
// second messenger (F9 shoots it), the Henperor rises from below the play
// field, rings itself with its force field, warns with its star and sweeps
// its five beams (F9 shoots the beams), and the pause menu's quit and the
// main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include "e2e/SavedWaveRun.h"

namespace HenperorRunTest {

using namespace e2e;

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run and the boss 3 s later, parked below the play field; it rises 4 s
// after its build and, risen and paused, rings itself with its force field
// for 6 s and warns for 2 s: its beams sweep from about 29.5 s into the run,
// the still ship in their way.
constexpr double kSetupSeconds = 6.6;

class HenperorRun : public SavedWaveRun {};

TEST_F(HenperorRun, AWave49SaveContinuedFromTheMenuMeetsTheHenperorAndItsSweepingBeams) {
  // Planet 4, its tenth wave. "The Henperor's Apprentice" on the second
  // messenger, then the beams.
  flySavedWave({.fields = {0x31, 0x04, 0x09},
                .shots = {{kSetupSeconds + 1.5, "e2e_henperor_title"}, {30.0, "e2e_henperor"}},
                .unreachedWave = 50});
}

}  // namespace HenperorRunTest
