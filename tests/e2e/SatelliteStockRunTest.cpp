// A saved game at wave 118 continued from the main menu, headless on the
// fixed step: the save is the first run's own wave save moved to wave 118
// (planet 11, its ninth wave) and signed again as the program signs it. The
// set-up shows "Wave 119" and "Satellite Stock" over the safe-zone strip at
// the centre, then the ring of safeboxes and morblings glides in from the
// play field's edges with its outer row fenced (F9 shoots each), and the
// pause menu's quit and the main menu's Yes end the program cleanly.
#include "e2e/SavedWaveRun.h"

namespace SatelliteStockRunTest {

using namespace e2e;

// Wave 118 (two bytes: varints carry six bits in the first), planet 11, its
// ninth wave.
const std::vector<uint8_t> kWave118Fields{0xB6, 0x01, 0x0B, 0x08};

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run; the ring is built after it.
constexpr double kSetupSeconds = 6.6;

class SatelliteStockRun : public SavedWaveRun {};

TEST_F(SatelliteStockRun, AWave118SaveContinuedFromTheMenuShowsTheFencedRingGlidingIn) {
  flySavedWave({.fields = kWave118Fields,
                .shots = {{kSetupSeconds + 3.0, "e2e_wave118_title"}, {kSetupSeconds + 5.0, "e2e_wave118"}}});
}

}  // namespace SatelliteStockRunTest
