// A saved game at wave 97 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 97 (planet
// 9, its eighth wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 98" on the first messenger and "Tribute" on the second
// (F9 shoots them), and the pause menu's quit
// and the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace TributeRunTest {

using namespace e2e;

// The wave save's first fields for wave 97: the wave in two bytes (signed
// varints carry six bits in the first), planet 9, its eighth wave.
const std::vector<uint8_t> kWave97Fields{0xA1, 0x01, 0x09, 0x07};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run.
constexpr double kSetupSeconds = 6.6;
constexpr double kShot = kSetupSeconds + 2.5;
constexpr double kPause = kShot + 1.0;

std::string script() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class TributeRun : public Zk5Run {};

TEST_F(TributeRun, AWave97SaveContinuedFromTheMenuShowsItsTitleOnTheMessengers) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave97Fields, script(), kStep, frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Could not find resource") != std::string::npos; }));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 1u);
  const Picture shot = readBmp(readFile(shots[0]));
  ASSERT_EQ(shot.width, 800);
  // "Wave 98" on the first messenger, "Tribute" on the second.
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_wave97", tgaOf(shot)));
}

}  // namespace TributeRunTest
