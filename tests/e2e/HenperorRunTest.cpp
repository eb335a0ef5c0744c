// A saved game at wave 49 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 49 and
// signed again as the program signs it. The boss wave's title shows on the
// second messenger (F9 shoots it), the Henperor rises from below the play
// field, rings itself with its force field, warns with its star and sweeps
// its five beams (F9 shoots the beams), and the pause menu's quit and the
// main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace HenperorRunTest {

using namespace e2e;

// The wave save's first fields for wave 49: planet 4, its tenth wave.
const std::vector<uint8_t> kWave49Fields{0x31, 0x04, 0x09};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run and the boss 3 s later, parked below the play field; it rises 4 s
// after its build and, risen and paused, rings itself with its force field
// for 6 s and warns for 2 s: its beams sweep from about 29.5 s into the run,
// the still ship in their way.
constexpr double kSetupSeconds = 6.6;
constexpr double kTitleShot = kSetupSeconds + 1.5;
constexpr double kBeamShot = 30.0;
constexpr double kPause = kBeamShot + 1.0;

std::string script() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kTitleShot), kKeyF9) + keyPress(frameAt(kBeamShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class HenperorRun : public Zk5Run {};

TEST_F(HenperorRun, AWave49SaveContinuedFromTheMenuMeetsTheHenperorAndItsSweepingBeams) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave49Fields, script(), kStep, frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Could not find resource") != std::string::npos; }));
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Wave is now 50") != std::string::npos; }))
      << "the boss is still there at the quit";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 2u);
  const Picture title = readBmp(readFile(shots[0]));
  const Picture beams = readBmp(readFile(shots[1]));
  ASSERT_EQ(title.width, 800);
  ASSERT_EQ(beams.width, 800);
  // "The Henperor's Apprentice" on the second messenger.
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_henperor_title", tgaOf(title)));
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_henperor", tgaOf(beams)));
}

}  // namespace HenperorRunTest
