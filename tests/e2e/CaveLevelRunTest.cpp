// A new mission from chapter 6 on the fly-mission page, headless on the fixed
// step, on the level files that the build generates: the pilot "Pilot" has
// reached chapter 6 (the profile store is written by the game's own store
// before the run). Five clicks on the chapter selector's right arrow pick 6,
// and NEXT starts wave 50, the first wave of the cave planet. F9 shoots the
// wave in play: the morblings crossing the view in front of the cave's rock
// wall, which fills the view where the cave was a plain black before. The
// pause menu's quit and the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace CaveLevelRunTest {

using namespace e2e;

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }

// The profile's highest chapter reached is kept as the planet's index.
constexpr int kHighestChapterReached = 5;
// The starting chapter's selector on the fly-mission page: at (-48, -145),
// 100 wide at three quarters' size, its right arrow 24 inside the end.
constexpr double kRightArrowX = -48.0 + 0.75 * (50.0 - 24.0), kSelectorY = -145.0;
// The wave's first morblings are in the view about 20 s into the run.
constexpr double kShotSeconds = 20.0;
constexpr double kPauseSeconds = 22.0;

std::string script() {
  std::string s;
  for (int frame : {5, 10, 15}) s += keyPress(frame, kKeySpace);
  s += clickAt(40, 0, -50, kHeadlessClient) + clickAt(50, 0, 100, kHeadlessClient);
  for (int frame : {60, 70, 80, 90, 100}) s += clickAt(frame, kRightArrowX, kSelectorY, kHeadlessClient);
  s += clickAt(110, 305, -200, kHeadlessClient);
  s += keyPress(frameAt(kShotSeconds), kKeyF9);
  s += pauseMenuQuit(kPauseSeconds, kStep);
  return s;
}

class CaveLevelRun : public Zk5Run {};

TEST_F(CaveLevelRun, TheCaveLevelsFirstWavePlaysInFrontOfADimRockWall) {
  const plat::ProcessResult written = plat::runProcess(
      ZK5_PROFILEWRITER, {"Pilot", std::to_string(kHighestChapterReached)}, {{"XDG_DATA_HOME", data.path()}});
  ASSERT_TRUE(written.exited && written.exitStatus == 0) << written.errorOutput;

  const std::string scriptFile = data.path() + "/cave-script.txt";
  writeFile(scriptFile, script());
  const plat::ProcessResult result = run({{"ZK5_FIXED_STEP", "0.04"},
                                          {"ZK5_MAX_FRAMES", std::to_string(frameAt(kPauseSeconds + 6.0))},
                                          {"ZK5_SCRIPT", scriptFile}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Player 'Pilot' joined.", "Level loaded in", "User requested exit."}), "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  ASSERT_EQ(picture.height, 480);
  // The wall behind everything: hardly a pixel is left black.
  size_t black = 0;
  for (uint32_t p : picture.pixels) black += p == 0;
  EXPECT_LT(black, picture.pixels.size() / 100);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_cave_wave50", tgaOf(picture)));
}

}  // namespace CaveLevelRunTest
