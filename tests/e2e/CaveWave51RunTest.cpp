// A saved game at wave 51 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 51 (planet
// 5, the cave, its second wave) and signed again as the program signs it.
// The wave's set-up shows "Wave 52" on the first messenger over the cave's
// rock wall; F9 shoots it with the wave's polyp strands in the view, and the
// pause menu's quit and the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace CaveWave51RunTest {

using namespace e2e;

// The wave save's first fields for wave 51: planet 5, its second wave.
const std::vector<uint8_t> kWave51Fields{0x33, 0x05, 0x01};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run.
constexpr double kSetupSeconds = 6.6;
constexpr double kShot = kSetupSeconds + 2.5;
constexpr double kPause = kShot + 1.0;

std::string caveScript() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class CaveWave51Run : public Zk5Run {};

TEST_F(CaveWave51Run, AWave51SaveContinuedFromTheMenuShowsWave52OverTheCave) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave51Fields, caveScript(), kStep, frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "Level loaded in", "User requested exit."}), "");
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Could not find resource") != std::string::npos; }));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 1u);
  const Picture shot = readBmp(readFile(shots[0]));
  ASSERT_EQ(shot.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_cave_wave51", tgaOf(shot)));
}

}  // namespace CaveWave51RunTest
