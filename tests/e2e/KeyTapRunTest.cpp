// A whole run in which F9 goes down and up between two frames, as a tap
// shorter than a frame does: the screenshot is taken all the same. It shows
// the name entry that a first run opens, and matches its reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace KeyTapRunTest {

namespace {

using namespace e2e;

class KeyTapRun : public Zk5Run {};

TEST_F(KeyTapRun, AnF9TapWithinOneFrameStillWritesAScreenshot) {
  // Space skips the intro, the logo and the splash screens; the name entry
  // then opens and is typed into.
  const std::string script = keyPress(5, kKeySpace) + keyPress(10, kKeySpace) + keyPress(15, kKeySpace) +
                             "25 char 80\n26 char 105\n27 char 108\n"
                             "34 key down 0x43\n34 key up 0x43\n";
  const std::string path = data.path() + "/script.txt";
  writeFile(path, script);
  // On the fixed-step clock the highlights under the pointer are the same in every run.
  const plat::ProcessResult result =
      run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", "40"}, {"ZK5_SCRIPT", path}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
  const std::vector<std::string> shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_nameentry", tgaOf(picture)));
}

} // namespace

}  // namespace KeyTapRunTest
