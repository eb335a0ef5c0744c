// Whole runs on the fixed-step clock (ZK5_FIXED_STEP=0.01): every frame lasts
// 10 ms, the frame timer's period, and no frame waits for real time, so that frame N of a
// run is the same picture in every run. Skipping the intro brings the main
// menu up out of black; screenshots of the first frame after the change and of
// the frame ten later match their references. Left alone, the intro's first
// moment after the logo screen matches its reference too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace FadeInRunTest {

namespace {

using namespace e2e;

// The mouse moves twice, so that the main menu shows its pointer, at the
// centre of the screen, where the fade's innermost rings lie. Space skips the
// logo screen and then the intro, which starts from black: the main menu is
// on top from frame 11 on, and its fade lifts at 3 levels a second, with
// frames of 10 ms (the default frame rate cap of 100). F9 takes a
// screenshot in its frame.
const char* const kSkipAndShoot =
    "2 mouse move 400 240\n3 mouse move 400 240\n"
    "5 key down 0x39\n6 key up 0x39\n10 key down 0x39\n11 key up 0x39\n"
    "11 key down 0x43\n12 key up 0x43\n21 key down 0x43\n22 key up 0x43\n";
constexpr int kMaxFrames = 22;

class FadeInRun : public Zk5Run {
 protected:
  // The bytes of the screenshots of a first run (an empty data folder) in the
  // order they were taken.
  std::vector<std::string> screenshotBytes() {
    fs::remove_all(dataFolder());
    const std::string script = data.path() + "/script.txt";
    writeFile(script, kSkipAndShoot);
    const plat::ProcessResult result =
        run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", std::to_string(kMaxFrames)}, {"ZK5_SCRIPT", script}});
    EXPECT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    std::vector<std::string> bytes;
    for (const std::string& shot : screenshotsInOrder()) bytes.push_back(readFile(shot));
    return bytes;
  }
};

TEST_F(FadeInRun, TwoRunsTakeTheSameScreenshotsOfTheMainMenuComingOutOfBlack) {
  const std::vector<std::string> first = screenshotBytes();
  const std::vector<std::string> second = screenshotBytes();
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_TRUE(first[0] == second[0]) << "the first frame after the change differs between runs";
  EXPECT_TRUE(first[1] == second[1]) << "the frame ten later differs between runs";

  const char* const names[] = {"fade_in_0", "fade_in_10"};
  size_t lit[2] = {};
  for (size_t k = 0; k < 2; ++k) {
    const Picture picture = readBmp(first[k]);
    ASSERT_EQ(picture.width, 800) << names[k];
    ASSERT_EQ(picture.height, 480) << names[k];
    for (uint32_t p : picture.pixels) lit[k] += p != 0;
    EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", names[k], tgaOf(picture)));
  }
  // Over the black menu only the pointer shows: a glimpse of it through the
  // nearly closed rings at first, more of it as they narrow.
  EXPECT_GT(lit[0], 0u);
  EXPECT_LT(lit[0], lit[1]);
}

// Left alone, the logo screen gives way to the intro after 3.5 s, and the
// intro comes out of black over the starfield: 0.2 s later the fade is a
// soft iris, closed at the centre and open at the corners, over stars that
// join without an edge.
TEST_F(FadeInRun, TheIntrosFirstMomentOpensFromBlackInASoftIris) {
  const std::string script = data.path() + "/script.txt";
  writeFile(script, "371 key down 0x43\n372 key up 0x43\n");
  const plat::ProcessResult result =
      run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", "375"}, {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  ASSERT_EQ(picture.height, 480);
  // The brightness summed over a square of 60 pixels from (x, y).
  const auto light = [&](int x0, int y0) {
    long sum = 0;
    for (int y = y0; y < y0 + 60; ++y)
      for (int x = x0; x < x0 + 60; ++x) {
        const uint32_t p = picture.at(x, y);
        sum += long(p >> 16 & 0xFF) + long(p >> 8 & 0xFF) + long(p & 0xFF);
      }
    return sum;
  };
  EXPECT_LT(light(370, 210) * 4, light(0, 0)) << "the centre closed, the corner open";
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "intro_first_second", tgaOf(picture)));
}

} // namespace

}  // namespace FadeInRunTest
