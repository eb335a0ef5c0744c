// A saved game at wave 9 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 9 and
// signed again as the program signs it. The boss wave's title shows on the
// second messenger (F9 shoots it), the boss glides in, charges and fires its
// great beam (F9 shoots the beam), and the pause menu's quit and the main
// menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace HenterpriseRunTest {

using namespace e2e;

// The wave save's first fields for wave 9: planet 0, its tenth wave.
const std::vector<uint8_t> kWave9Fields{0x09, 0x00, 0x09};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run, the boss 3 s later, and its great beam 6 s after the boss for 4 s.
constexpr double kSetupSeconds = 6.6;
constexpr double kTitleShot = kSetupSeconds + 1.5;
constexpr double kBeamShot = kSetupSeconds + 3.0 + 7.0;
constexpr double kPause = kBeamShot + 1.0;

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT resume the saved game; F9 shoots the
// title and the beam; Escape opens the pause menu, whose quit button (at its
// centre) ends the game, and Escape, Left and Return answer Yes to the main
// menu's question.
std::string script() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kTitleShot), kKeyF9) + keyPress(frameAt(kBeamShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class HenterpriseRun : public Zk5Run {};

TEST_F(HenterpriseRun, AWave9SaveContinuedFromTheMenuMeetsTheHenterpriseAndItsGreatBeam) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave9Fields, script(), kStep, frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Wave is now 10") != std::string::npos; }))
      << "the boss is still there at the quit";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 2u);
  const Picture title = readBmp(readFile(shots[0]));
  const Picture beam = readBmp(readFile(shots[1]));
  ASSERT_EQ(title.width, 800);
  ASSERT_EQ(beam.width, 800);
  // "Henterprise Hencounter" on the second messenger.
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_henterprise_title", tgaOf(title)));
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_henterprise", tgaOf(beam)));
}

}  // namespace HenterpriseRunTest
