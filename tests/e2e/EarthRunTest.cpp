// A saved game at wave 100 continued from the main menu, headless on the
// fixed step: the save is the first run's own wave save moved to wave 100
// (planet 10, its first wave) and signed again as the program signs it. The
// wave's set-up shows "Wave 101" on the first messenger and the danger ring
// below the field, and the ship comments on the descent; F9 shoots them with
// the formation's rows flying in. The pause menu's quit and the main menu's Yes end the
// program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace EarthRunTest {

using namespace e2e;

// The wave save's first fields for wave 100 (two bytes as a signed varint):
// planet 10, its first wave.
const std::vector<uint8_t> kWave100Fields{0xA4, 0x01, 0x0A, 0x00};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave is set up and built about 7 s into the run; the shot comes while
// its title and ring still show, the first rows have flown in and the last
// is on its way.
constexpr double kShot = 9.0;
constexpr double kPause = kShot + 1.0;

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT resume the saved game; the pointer,
// which the ship follows, keeps it low in the middle, its comment in view;
// F9 shoots;
// Escape opens the pause menu, whose quit button (at its centre) ends the
// game, and Escape, Left and Return answer Yes to the main menu's question.
std::string script() {
  std::string s = continueSavedGame();
  for (int frame = 80; frame < frameAt(kShot); frame += 5) s += std::to_string(frame) + " mouse move 400 420\n";
  s += keyPress(frameAt(kShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class EarthRun : public Zk5Run {};

TEST_F(EarthRun, AWave100SaveContinuedFromTheMenuShowsTheRingTheShipsCommentAndTheRowsFlyingIn) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave100Fields, script(), kStep, frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "Level loaded in", "User requested exit."}), "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_earth100", tgaOf(picture)));
}

}  // namespace EarthRunTest
