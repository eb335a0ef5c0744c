// A new pilot's first mission opens with the five intro cutscenes, headless
// on the fixed step: left alone they play through (182.8 s) to the mission
// overview, which waits for the player; fire on it at 184 s closes the stack,
// and wave 0's title "Wave 1" comes 8 s later (the stack's hide and the 8 s of
// the chapter's arrival and introduction); an Escape 1 s in skips them all,
// the overview with them, and the title comes 9 s after the stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace IntroRunTest {

namespace {

using namespace e2e;

constexpr double kStep = 0.05;
// The frame whose tick shows the stack: the session starts on NEXT's click.
constexpr int kStackFrame = kFirstRunNextClick + kIntroStackAfterNext;
int frameAfterStack(double seconds) { return kStackFrame + int(seconds / kStep + 0.5); }

// The bright pixels of the screen's middle band, where wave 0's title shows
// ("Wave 1" and the wave's name); the intro's last picture and the chapter's
// arrival leave it dark.
int brightTitlePixels(const Picture& picture) {
  int bright = 0;
  for (int y = 150; y < 230; ++y)
    for (int x = 200; x < 600; ++x) {
      const uint32_t p = picture.at(x, y);
      if ((p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200) ++bright;
    }
  return bright;
}

class IntroRun : public Zk5Run {
 protected:
  // The first run to NEXT, then F9 at each of the times after the stack
  // showed, and the pause menu's quit after the last; the run's shots of
  // those times, in order (the main menu's greeting left out).
  std::vector<Picture> runWithShotsAt(const std::string& extra, const std::vector<double>& shotSeconds) {
    std::string script = firstRunToNext(kHeadlessClient) + extra;
    for (double at : shotSeconds) script += keyPress(frameAfterStack(at), kKeyF9);
    const double end = shotSeconds.back() + 1.0;
    script += pauseMenuQuit(end + kStackFrame * kStep, kStep);
    const std::string file = data.path() + "/intro-script.txt";
    writeFile(file, script);
    const plat::ProcessResult result =
        run({{"ZK5_FIXED_STEP", std::to_string(kStep)},
             {"ZK5_MAX_FRAMES", std::to_string(frameAfterStack(end + 6.0))},
             {"ZK5_SCRIPT", file}});
    EXPECT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    const std::vector<std::string> lines = log();
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
      EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
    }
    std::vector<Picture> shots;
    const std::vector<std::string> files = screenshotsInOrder();
    for (size_t i = 1; i < files.size(); ++i) shots.push_back(readBmp(readFile(files[i])));
    EXPECT_EQ(shots.size(), shotSeconds.size());
    return shots;
  }
};

// The overview shows when the last intro closes, 182.8 s after the stack.
constexpr double kOverviewFire = 184.0;

TEST_F(IntroRun, LeftAloneTheIntroPlaysThroughToTheOverviewAndWaveOnesTitleComesEightSecondsAfterItsClose) {
  const std::vector<Picture> shots = runWithShotsAt(keyPress(frameAfterStack(kOverviewFire), kKeySpace),
                                                    {10.0, kOverviewFire + 7.5, kOverviewFire + 8.8});
  ASSERT_EQ(shots.size(), 3u);
  ASSERT_EQ(shots[0].width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_intro_10s", tgaOf(shots[0])));
  EXPECT_LT(brightTitlePixels(shots[1]), 20) << "no title yet";
  EXPECT_GT(brightTitlePixels(shots[2]), 1000) << "wave 0's title";
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_intro_wave1_title", tgaOf(shots[2])));
}

TEST_F(IntroRun, EscapeOneSecondInSkipsEveryIntroAndWaveOnesTitleComesNineSecondsAfterTheStack) {
  const std::vector<Picture> shots = runWithShotsAt(keyPress(frameAfterStack(1.0), kKeyEscape), {8.5, 9.8});
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_LT(brightTitlePixels(shots[0]), 20) << "no title yet";
  EXPECT_GT(brightTitlePixels(shots[1]), 1000) << "wave 0's title";
}

} // namespace

}  // namespace IntroRunTest
