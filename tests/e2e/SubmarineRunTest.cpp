// A saved game at wave 33 continued from the main menu, headless on the
// fixed step, on the level files that the build generates: the save is the
// first run's own wave save moved to wave 33 (planet 3, its fourth wave) and
// signed again as the program signs it. The wave's trigger sends the
// morblings, the jellyfish and the submarine across the view; F9 shoots the
// submarine crossing the view's upper part over the ship. Once it has gone at the end of its path the
// camera reaches wave 34's node and the wave ends. The pause menu's quit and
// the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace SubmarineRunTest {

using namespace e2e;

// The wave save's first fields for wave 33: planet 3, its fourth wave.
const std::vector<uint8_t> kWave33Fields{0x21, 0x03, 0x03};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's trigger fires about 13 s into the run; the submarine is in the
// view's upper part a second and a half later.
constexpr double kShotSeconds = 14.5;
// The wave ends about 38 s into the run; the quit comes during wave 34's title.
constexpr double kPauseSeconds = 41.0;

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT resume the saved game; F9 shoots;
// Escape opens the pause menu, whose quit button ends the game, and Escape,
// Left and Return answer Yes to the main menu's question.
std::string script() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kShotSeconds), kKeyF9);
  s += pauseMenuQuit(kPauseSeconds, kStep);
  return s;
}

class SubmarineRun : public Zk5Run {};

TEST_F(SubmarineRun, AWave33SaveContinuedFromTheMenuSendsTheSubmarineAcrossAndTheWaveEndsAfterIt) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave33Fields, script(), kStep, frameAt(kPauseSeconds + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "Level loaded in", "Wave is now 34",
                                   "User requested exit."}),
            "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_submarine", tgaOf(picture)));
}

}  // namespace SubmarineRunTest
