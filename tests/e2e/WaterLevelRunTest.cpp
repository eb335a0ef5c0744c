// A new mission from chapter 4 on the fly-mission page, headless on the fixed
// step, on the level files that the build generates: the pilot "Pilot" has
// reached chapter 4 (the profile store is written by the game's own store
// before the run). The page offers chapters 1 to 4; three clicks on the
// selector's right arrow pick 4, and NEXT starts wave 30, the first wave of
// planet 3, from the water level. F9 shoots the wave in play: the ship under
// the pointer, the morblings of the wave's first trigger crossing the view
// and the tip about the ocean floor. The morblings leave the view at the end
// of their path, the camera reaches wave 31's node and the wave ends without
// a shot fired. The pause menu's quit and the main menu's Yes end the program
// cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace WaterLevelRunTest {

using namespace e2e;

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }

// The profile's highest chapter reached is kept as the planet's index.
constexpr int kHighestChapterReached = 3;

// The wave's title shows about 13 s into the run, its first trigger spawns
// the morblings soon after; about 16 s all four are in the view.
constexpr double kShotSeconds = 16.0;
// The wave ends about 39.7 s into the run, when the camera reaches wave 31's
// node; the quit comes during wave 31's title.
constexpr double kPauseSeconds = 41.0;

class WaterLevelRun : public Zk5Run {};

TEST_F(WaterLevelRun, APilotWhoReachedChapterFourStartsItFromTheFlyMissionPageAndPlaysTheWaterLevelsWave30ToItsEnd) {
  ASSERT_NO_FATAL_FAILURE(
      runAsPilotWhoReached(kHighestChapterReached,
                           newMissionFromChapter(kHighestChapterReached, kShotSeconds, kPauseSeconds, kStep),
                           kStep, frameAt(kPauseSeconds + 6.0)));

  const std::vector<std::string> lines = log();
  const auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  ASSERT_EQ(missingInOrder(lines, {"Player 'Pilot' joined.", "Level loaded in", "Wave is now 31",
                                   "Saving progress: WAVE (31)", "User requested exit."}),
            "");
  const auto firstWave = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.find("Wave is now ") != std::string::npos; });
  EXPECT_TRUE(firstWave->ends_with("Wave is now 31")) << "the mission starts at wave 30: " << *firstWave;
  EXPECT_FALSE(has("Wave is now 32"));
  EXPECT_FALSE(has("Disconnected")) << "the local client stays in the game";
  EXPECT_FALSE(has("Finalizing game.")) << "no life was lost to the quit";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_water_wave30", tgaOf(picture)));
}

}  // namespace WaterLevelRunTest
