// A saved game at wave 19 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 19 and signed
// again as the program signs it. The boss wave's title shows on the second
// messenger (F9 shoots it), the special-forces boss walks down from above the
// screen and begins its loop (F9 shoots it there), and the pause menu's quit
// and the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include "e2e/SavedWaveRun.h"

namespace SpecialForcesRunTest {

using namespace e2e;

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run and the boss 3 s later, which then takes 6 s down to its place.
constexpr double kSetupSeconds = 6.6;

class SpecialForcesRun : public SavedWaveRun {};

TEST_F(SpecialForcesRun, AWave19SaveContinuedFromTheMenuMeetsTheWalkingSpecialForces) {
  // Planet 1, its tenth wave. "Special Forces" on the second messenger, then
  // the boss at its place.
  flySavedWave({.fields = {0x13, 0x01, 0x09},
                .shots = {{kSetupSeconds + 1.5, "e2e_special_forces_title"},
                          {kSetupSeconds + 3.0 + 7.5, "e2e_special_forces"}},
                .unreachedWave = 20});
}

}  // namespace SpecialForcesRunTest
