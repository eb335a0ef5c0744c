// A saved game at wave 45 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 45 (planet
// 4, its sixth wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 46" on the first messenger and "Cardinality of Four" on
// the second (F9 shoots them), its first stage comes in from the top (F9
// shoots it), and the pause menu's quit and the main menu's Yes end the
// program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace CardinalRunTest {

using namespace e2e;

// The wave save's first fields for wave 45: planet 4, its sixth wave.
const std::vector<uint8_t> kWave45Fields{0x2D, 0x04, 0x05};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run and its first stage 3 s later, whose rows stream in from 1 s on.
constexpr double kSetupSeconds = 6.6;
constexpr double kTitleShot = kSetupSeconds + 1.5;
constexpr double kStageShot = kSetupSeconds + 3.0 + 3.0;
constexpr double kPause = kStageShot + 1.0;

std::string script() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kTitleShot), kKeyF9) + keyPress(frameAt(kStageShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class CardinalRun : public Zk5Run {};

TEST_F(CardinalRun, AWave45SaveContinuedFromTheMenuShowsItsTitleAndTheFirstStageFromTheTop) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave45Fields, script(), kStep, frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Could not find resource") != std::string::npos; }));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 2u);
  const Picture title = readBmp(readFile(shots[0]));
  const Picture stage = readBmp(readFile(shots[1]));
  ASSERT_EQ(title.width, 800);
  ASSERT_EQ(stage.width, 800);
  // "Wave 46" on the first messenger, "Cardinality of Four" on the second.
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_wave45_title", tgaOf(title)));
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_wave45", tgaOf(stage)));
}

}  // namespace CardinalRunTest
