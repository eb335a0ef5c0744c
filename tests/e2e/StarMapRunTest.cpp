// A planet save of chapter 3 continued from the menus, headless on the fixed
// step: the save is the first run's own wave save made a planet save at
// planet 2's first wave and signed again as the program signs it. "Continue"
// and NEXT resume it at the chapter's set-up, whose story stack shows the
// star map and then the oracle's arrival. F9 shoots the star map 10 s in,
// the marker on its way; fire skips it to the arrival, and F9 shoots the
// oracle's first words; Escape ends the stack, and F9 shoots the chapter's
// first wave's title, "Wave 21". The pause menu's quit ends the program
// cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace StarMapRunTest {

using namespace e2e;

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }

// The planet save's first fields: wave 20, planet 2, its first wave.
const std::vector<uint8_t> kWave20Fields{0x14, 0x02, 0x00};

constexpr int kStackShown = kContinueNextClick + planetSaveStackAfterNext(kStep);
constexpr int kMapShot = kStackShown + frameAt(10.0);
// Fire skips the star map on its release, a frame after it is pressed; the
// arrival starts in that tick and its oracle speaks from 11.1 s for 3 s.
constexpr int kSkip = kMapShot + 10;
constexpr int kTellerShot = kSkip + 1 + frameAt(12.0);
constexpr int kEscape = kTellerShot + 10;
// The chapter's arrival and introduction take 8 s; the wave's title follows.
constexpr int kTitleShot = kEscape + frameAt(9.0);
constexpr double kPauseSeconds = kTitleShot * kStep + 1.0;

std::string script() {
  return continueSavedGame() + keyPress(kMapShot, kKeyF9) + keyPress(kSkip, kKeySpace) +
         keyPress(kTellerShot, kKeyF9) + keyPress(kEscape, kKeyEscape) + keyPress(kTitleShot, kKeyF9) +
         pauseMenuQuit(kPauseSeconds, kStep);
}

class StarMapRun : public Zk5Run {};

TEST_F(StarMapRun, AChapterThreePlanetSaveShowsTheStarMapThenTheOracleAndWave21Follows) {
  ASSERT_NO_FATAL_FAILURE(
      continuePlanetSave(flyFirstRun(data.path()), kWave20Fields, script(), kStep, frameAt(kPauseSeconds + 6.0)));
  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 1.", "User requested exit."}), "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  for (const std::string& l : lines) EXPECT_EQ(l.find("Could not find resource"), std::string::npos) << l;

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 3u);
  const char* const goldens[] = {"e2e_starmap_10s", "e2e_fortune_teller_first_line", "e2e_wave21_title"};
  for (size_t i = 0; i < shots.size(); ++i) {
    const Picture picture = readBmp(readFile(shots[i]));
    ASSERT_EQ(picture.width, 800) << goldens[i];
    EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", goldens[i], tgaOf(picture)));
  }
}

}  // namespace StarMapRunTest
