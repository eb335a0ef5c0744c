// A saved game at wave 115 continued from the main menu, headless on the
// fixed step: the save is the first run's own wave save moved to wave 115
// (planet 11, its sixth wave) and signed again as the program signs it. The
// wave's set-up shows "Wave 116" on the first messenger and "Concentric
// Triangles" on the second (F9 shoots them), and the pause menu's quit and
// the main menu's Yes end the program cleanly.
#include "e2e/SavedWaveRun.h"

namespace ConcentricTrianglesRunTest {

using namespace e2e;

// varints carry six bits in the first), planet 11, its sixth wave.
const std::vector<uint8_t> kWave115Fields{0xB3, 0x01, 0x0B, 0x05};

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run.
constexpr double kSetupSeconds = 6.6;

class ConcentricTrianglesRun : public SavedWaveRun {};

TEST_F(ConcentricTrianglesRun, AWave115SaveContinuedFromTheMenuShowsItsTitleOnTheMessengers) {
  flySavedWave({.fields = kWave115Fields,
                .shots = {{kSetupSeconds + 2.5, "e2e_wave115"}}});
}

}  // namespace ConcentricTrianglesRunTest
