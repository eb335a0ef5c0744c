// A saved game at wave 99 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 99 (planet 9,
// its tenth wave) and signed again as the program signs it. The boss wave's
// title shows on the second messenger (F9 shoots it); the crab comes down
// from above the screen to its station with its four arms hanging from it,
// and F9 shoots it there. The pause menu's quit and the main menu's Yes end the program
// cleanly, the crab still in the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace CrabRunTest {

using namespace e2e;

// The wave save's first fields for wave 99 (two bytes: six bits, then the
// rest), planet 9, its tenth wave.
const std::vector<uint8_t> kWave99Fields{0xA3, 0x01, 0x09, 0x09};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run, the crab 3 s later, at its station 2 s after that.
constexpr double kSetupSeconds = 6.6;
constexpr double kTitleShot = kSetupSeconds + 1.5;
constexpr double kCrabShot = kSetupSeconds + 3.0 + 2.5;
constexpr double kPause = kCrabShot + 1.0;

std::string script() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kTitleShot), kKeyF9) + keyPress(frameAt(kCrabShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class CrabRun : public Zk5Run {};

TEST_F(CrabRun, AWave99SaveContinuedFromTheMenuMeetsTheCrabAtItsStation) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave99Fields, script(), kStep, frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Wave is now 100") != std::string::npos; }))
      << "the crab is still there at the quit";
  for (const std::string& line : lines) EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 2u);
  const Picture title = readBmp(readFile(shots[0]));
  const Picture crab = readBmp(readFile(shots[1]));
  ASSERT_EQ(title.width, 800);
  ASSERT_EQ(crab.width, 800);
  // "Giant Robotic Space Crab v2.0" on the second messenger.
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_crab_title", tgaOf(title)));
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_crab", tgaOf(crab)));
}

}  // namespace CrabRunTest
