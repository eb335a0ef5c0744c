// A saved game at wave 11 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 11 (planet
// 1, its second wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 12" on the first messenger and "Interdimensional
// Portals" on the second (F9 shoots them), the pod comes down to the centre
// and fills both grids (F9 shoots it), and the pause menu's quit and the
// main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace SpawnerRunTest {

using namespace e2e;

// The wave save's first fields for wave 11: planet 1, its second wave.
const std::vector<uint8_t> kWave11Fields{0x0B, 0x01, 0x01};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run and its build 3 s later; the pod lets its first pair out 4 s after
// the build, and 40 in 2 s.
constexpr double kSetupSeconds = 6.6;
constexpr double kTitleShot = kSetupSeconds + 1.5;
constexpr double kGridShot = kSetupSeconds + 3.0 + 7.0;
constexpr double kPause = kGridShot + 1.0;

std::string script() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kTitleShot), kKeyF9);
  s += keyPress(frameAt(kGridShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class SpawnerRun : public Zk5Run {};

TEST_F(SpawnerRun, AWave11SaveContinuedFromTheMenuShowsItsTitleAndThePodFillingTheGrids) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave11Fields, script(), kStep, frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Could not find resource") != std::string::npos; }));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 2u);
  const Picture title = readBmp(readFile(shots[0]));
  const Picture grids = readBmp(readFile(shots[1]));
  ASSERT_EQ(title.width, 800);
  ASSERT_EQ(grids.width, 800);
  // "Wave 12" on the first messenger, "Interdimensional Portals" on the second.
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_wave11_title", tgaOf(title)));
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_wave11", tgaOf(grids)));
}

}  // namespace SpawnerRunTest
