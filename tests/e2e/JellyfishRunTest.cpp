// A saved game at wave 33 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 33 (planet 3,
// its fourth wave) and signed again as the program signs it. The wave's
// set-up shows "Wave 34"; the water level's trigger of the wave sends its
// morblings and its jellyfish across the view, and F9 shoots the jellyfish
// rising over the morblings' dive. The pause menu's quit and the main menu's
// Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace JellyfishRunTest {

using namespace e2e;

// The wave save's first fields for wave 33: planet 3, its fourth wave.
const std::vector<uint8_t> kWave33Fields{0x21, 0x03, 0x03};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave is set up about 8 s into the run and its trigger fires about 3 s
// later; at the shot the jellyfish, eight seconds on its path, has risen
// over the ship's line into the view's upper right, the morblings diving.
constexpr double kShot = 13.0;
constexpr double kPause = kShot + 1.0;

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT resume the saved game; F9 shoots; Escape
// opens the pause menu, whose quit button (at its centre) ends the game, and
// Escape, Left and Return answer Yes to the main menu's question.
std::string script() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class JellyfishRun : public Zk5Run {};

TEST_F(JellyfishRun, AWave33SaveContinuedFromTheMenuSendsTheWatersJellyfishAcrossTheView) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave33Fields, script(), kStep, frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "Level loaded in", "User requested exit."}), "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_jellyfish", tgaOf(picture)));
}

}  // namespace JellyfishRunTest
