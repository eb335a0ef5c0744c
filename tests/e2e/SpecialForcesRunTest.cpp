// A saved game at wave 19 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 19 and signed
// again as the program signs it. The boss wave's title shows on the second
// messenger (F9 shoots it), the special-forces boss walks down from above the
// screen and begins its loop (F9 shoots it there), and the pause menu's quit
// and the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace SpecialForcesRunTest {

using namespace e2e;

// The wave save's first fields for wave 19: planet 1, its tenth wave.
const std::vector<uint8_t> kWave19Fields{0x13, 0x01, 0x09};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run and the boss 3 s later, which then takes 6 s down to its place.
constexpr double kSetupSeconds = 6.6;
constexpr double kTitleShot = kSetupSeconds + 1.5;
constexpr double kBossShot = kSetupSeconds + 3.0 + 7.5;
constexpr double kPause = kBossShot + 1.0;

std::string script() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kTitleShot), kKeyF9) + keyPress(frameAt(kBossShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class SpecialForcesRun : public Zk5Run {};

TEST_F(SpecialForcesRun, AWave19SaveContinuedFromTheMenuMeetsTheWalkingSpecialForces) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave19Fields, script(), kStep, frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Could not find resource") != std::string::npos; }));
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Wave is now 20") != std::string::npos; }))
      << "the boss is still there at the quit";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 2u);
  const Picture title = readBmp(readFile(shots[0]));
  const Picture boss = readBmp(readFile(shots[1]));
  ASSERT_EQ(title.width, 800);
  ASSERT_EQ(boss.width, 800);
  // "Special Forces" on the second messenger.
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_special_forces_title", tgaOf(title)));
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_special_forces", tgaOf(boss)));
}

}  // namespace SpecialForcesRunTest
