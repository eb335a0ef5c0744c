// Whole runs that reach the main menu, press Escape and answer the "Are you
// sure?" box: a Yes by any of the four inputs ends the program, a No keeps the
// menu until the frame limit. A screenshot of the box matches its reference.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"
#include "support/LineOrder.h"

namespace ConfirmBoxRunTest {

namespace {

using namespace e2e;

// Space skips the intro, the logo and the splash screens; the name entry that
// a first run opens is answered with "P" and Return; Escape on the main menu
// raises the box at about frame 31.
const char* const kToTheBox =
    "5 key down 0x39\n6 key up 0x39\n10 key down 0x39\n11 key up 0x39\n15 key down 0x39\n16 key up 0x39\n"
    "20 char 80\n21 char 13\n"
    "30 key down 0x01\n31 key up 0x01\n";
constexpr int kMaxFrames = 120;

// The middle of the Yes button: 85 left of the centre, 41 below it (window pixels).
const char* const kYesX = "315";
const char* const kYesY = "281";

class ConfirmBoxRun : public Zk5Run {
 protected:
  // The run with the answer's lines after the box came up; the number of frames rendered.
  int runWith(const std::string& answer) {
    const std::string script = data.path() + "/script.txt";
    writeFile(script, std::string(kToTheBox) + answer);
    // On the fixed-step clock the spinning logo behind the box is the same picture in every run.
    plat::ProcessResult result =
        run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", std::to_string(kMaxFrames)}, {"ZK5_SCRIPT", script}});
    EXPECT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    lines = log();
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) return -1;
    EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
    const std::regex rendered("Qel::~Qel\\(\\): Rendered ([0-9]+) frames.*");
    for (const std::string& line : lines) {
      std::smatch m;
      if (std::regex_match(line, m, rendered)) return std::stoi(m[1]);
    }
    ADD_FAILURE() << "no frame count in the log";
    return -1;
  }
  bool logged(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  std::vector<std::string> lines;
};

TEST_F(ConfirmBoxRun, YesByKeyboardMouseJoystickOrTouchEndsTheProgram) {
  const std::string x = kYesX, y = kYesY;
  struct {
    const char* name;
    std::string answer;
    bool keys;  // the answer switched the menus to key navigation
  } const cases[] = {
      {"keyboard", "40 key down 0xCB\n41 key up 0xCB\n45 key down 0x1C\n46 key up 0x1C\n", true},
      {"mouse", "40 mouse move " + x + " " + y + "\n41 mouse move " + x + " " + y + "\n45 mouse down 0 " + x + " " + y +
                    "\n46 mouse up 0 " + x + " " + y + "\n",
       false},
      {"joystick", "40 joy 1 axis x -32768\n41 joy 1 axis x 0\n45 joy 1 button 0 down\n46 joy 1 button 0 up\n", true},
      {"touch", "40 touch down 7 " + x + "00 " + y + "00\n42 touch up 7 " + x + "00 " + y + "00\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int frames = runWith(c.answer);
    EXPECT_GT(frames, 40);
    EXPECT_LT(frames, kMaxFrames) << "the Yes closed the main menu, the last screen";
    EXPECT_EQ(logged("ContextMenu::setMenuNavigationMode(): Setting menu navigation mode to 2"), c.keys);
  }
}

TEST_F(ConfirmBoxRun, NoKeepsTheMenuToTheFrameLimit) {
  EXPECT_EQ(runWith("40 key down 0xCD\n41 key up 0xCD\n45 key down 0x1C\n46 key up 0x1C\n"), kMaxFrames);
}

TEST_F(ConfirmBoxRun, AnF9ScreenshotOfTheBoxMatchesItsReference) {
  runWith("40 key down 0x43\n41 key up 0x43\n");
  const std::vector<std::string> shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/menus/golden", "confirm_box", tgaOf(picture)));
}

} // namespace

}  // namespace ConfirmBoxRunTest
