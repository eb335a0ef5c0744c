// A saved game at wave 32 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 32 (planet 3,
// the water level, its third wave) and signed again as the program signs it.
// The wave's set-up shows "Wave 33" on the first messenger (F9 shoots it);
// past the wave's trigger the tentacle rises from the ocean floor, and F9
// shoots its arm out: a solid, ringed arm with suckers, tapering to its tip.
// The pause menu's quit and the main menu's Yes end the program cleanly.
#include "e2e/SavedWaveRun.h"

namespace WaterTentacleRunTest {

using namespace e2e;

// The wave save's first fields for wave 32: planet 3, its third wave.
const std::vector<uint8_t> kWave32Fields{0x20, 0x03, 0x02};

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run; the arm is all out in the middle of the view about 15 s in.
constexpr double kSetupSeconds = 6.6;
constexpr double kArmOutSeconds = 15.0;

class WaterTentacleRun : public SavedWaveRun {};

TEST_F(WaterTentacleRun, AWave32SaveContinuedFromTheMenuShowsWave33AndTheTentaclesArmOut) {
  flySavedWave({.fields = kWave32Fields,
                .shots = {{kSetupSeconds + 1.5, "e2e_water_tentacle_title"}, {kArmOutSeconds, "e2e_water_tentacle"}},
                .linesInOrder = {"Level loaded in"}});
}

}  // namespace WaterTentacleRunTest
