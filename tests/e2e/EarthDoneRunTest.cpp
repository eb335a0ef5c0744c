// A planet save of chapter 12 continued from the menus, headless on the fixed
// step, with "Show mission progress" on (its default): the save is the first
// run's own wave save made a planet save at planet 11's first wave and
// signed again as the program signs it. "Continue" and NEXT resume it at the
// chapter's set-up, whose story stack shows the four scenes of the device
// built on Earth and then the mission overview. F9 shoots the first scene
// 35 s in, with the fan at full speed; fire skips the four scenes one by one
// (Escape would end the whole stack, the overview with it); F9 shoots the
// overview; a click ends it, and F9 shoots the chapter's first wave's title,
// "Wave 111". The pause menu's quit ends the program cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace EarthDoneRunTest {

using namespace e2e;

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }

// The planet save's first fields: wave 110 (two bytes as a signed varint),
// planet 11, its first wave.
const std::vector<uint8_t> kWave110Fields{0xAE, 0x01, 0x0B, 0x00};

constexpr int kStackShown = kContinueNextClick + planetSaveStackAfterNext(kStep);
constexpr int kFanShot = kStackShown + frameAt(35.0);
// Fire skips a scene on its release; 10 frames apart.
constexpr int kFirstSkip = kFanShot + 10;
constexpr int kScenes = 4;
// The overview's prompt shows 3 s after it is built and fades in over 1 s.
constexpr int kOverviewShot = kFirstSkip + 10 * kScenes + frameAt(4.5);
constexpr int kOverviewClick = kOverviewShot + 10;
// The chapter's arrival and introduction take 8 s; the wave's title follows.
constexpr int kTitleShot = kOverviewClick + frameAt(9.0);
constexpr double kPauseSeconds = kTitleShot * kStep + 1.0;

std::string script() {
  std::string s = continueSavedGame() + keyPress(kFanShot, kKeyF9);
  for (int i = 0; i < kScenes; ++i) s += keyPress(kFirstSkip + 10 * i, kKeySpace);
  s += keyPress(kOverviewShot, kKeyF9);
  s += clickAt(kOverviewClick, 0, 0, kHeadlessClient);
  s += keyPress(kTitleShot, kKeyF9);
  return s + pauseMenuQuit(kPauseSeconds, kStep);
}

class EarthDoneRun : public Zk5Run {};

TEST_F(EarthDoneRun, AChapterTwelvePlanetSaveShowsTheFanThenTheOverviewAndWave111Follows) {
  ASSERT_NO_FATAL_FAILURE(
      continuePlanetSave(flyFirstRun(data.path()), kWave110Fields, script(), kStep, frameAt(kPauseSeconds + 6.0)));
  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 1.", "User requested exit."}), "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  for (const std::string& l : lines) EXPECT_EQ(l.find("Could not find resource"), std::string::npos) << l;

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 3u);
  const Picture fan = readBmp(readFile(shots[0]));
  ASSERT_EQ(fan.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_earth_done1_fan", tgaOf(fan)));
  const Picture overview = readBmp(readFile(shots[1]));
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_mission_progress", tgaOf(overview)));
  const Picture title = readBmp(readFile(shots[2]));
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_wave111_title", tgaOf(title)));
}

}  // namespace EarthDoneRunTest
