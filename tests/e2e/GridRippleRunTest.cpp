// Saved games at waves 18 and 95 continued from the main menu, headless on
// the fixed step: each save is the first run's own wave save moved to the
// wave and signed again as the program signs it. Wave 18's set-up shows
// "Wave 19" on the first messenger, "Pulsating Grid" on the second and the
// safe ring at the centre, where the grid's middle stays free (F9 shoots
// it); wave 95's grid, zoomed out, is manned from the screen's edges two
// seconds after its build (F9 shoots it rippling). The pause menu's quit
// and the main menu's Yes end each program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace GridRippleRunTest {

using namespace e2e;

// The wave save's first fields for wave 18 (planet 1, its ninth wave) and
// wave 95 (planet 9, its sixth; the wave in two bytes as signed varints
// carry six bits in the first).
const std::vector<uint8_t> kWave18Fields{0x12, 0x01, 0x08};
const std::vector<uint8_t> kWave95Fields{0x9F, 0x01, 0x09, 0x05};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title and the ring for 3 s) comes about
// kSetupSeconds into the run.
constexpr double kSetupSeconds = 6.6;
constexpr double kTitleShot = kSetupSeconds + 1.5;
// The build comes 3 s after the set-up; each knot's first creature flies
// in from beyond the screen's edge in 2 s.
constexpr double kMannedShot = kSetupSeconds + 3.0 + 2.5;
constexpr double kPause = kSetupSeconds + 3.0 + 4.0;

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT resume the saved game; F9 shoots at
// the time given; the pause menu's quit ends the game.
std::string script(double shot) {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(shot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class GridRippleRun : public Zk5Run {
 protected:
  // The run's log ends cleanly, the wave still in play; its one shot.
  Picture onlyShot(int32_t wave) {
    const std::vector<std::string> lines = log();
    EXPECT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("Could not find resource") != std::string::npos;
    }));
    const std::string next = "Wave is now " + std::to_string(wave + 1);
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(next) != std::string::npos; }))
        << "the grid is still manned at the quit";
    EXPECT_TRUE(!lines.empty() && lines.back() == "Qel::~Qel(): Done. Clean exit.");
    const std::vector<std::string> shots = screenshotsInOrder();
    EXPECT_EQ(shots.size(), 1u);
    return shots.empty() ? Picture{} : readBmp(readFile(shots[0]));
  }
};

TEST_F(GridRippleRun, AWave18SaveContinuedFromTheMenuShowsThePulsatingGridsTitleAndSafeRing) {
  ASSERT_NO_FATAL_FAILURE(continueMovedSave(flyFirstRun(data.path()), kWave18Fields, script(kTitleShot), kStep,
                                            frameAt(kPause + 8.0)));
  const Picture title = onlyShot(18);
  ASSERT_EQ(title.width, 800);
  // "Wave 19" and "Pulsating Grid" on the two messengers, the ring at the centre.
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_wave18", tgaOf(title)));
}

TEST_F(GridRippleRun, AWave95SaveContinuedFromTheMenuMansTheLargerGridAroundItsFreeCentre) {
  ASSERT_NO_FATAL_FAILURE(continueMovedSave(flyFirstRun(data.path()), kWave95Fields, script(kMannedShot), kStep,
                                            frameAt(kPause + 8.0)));
  const Picture grid = onlyShot(95);
  ASSERT_EQ(grid.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "wave95_ripple", tgaOf(grid)));
}

}  // namespace GridRippleRunTest
