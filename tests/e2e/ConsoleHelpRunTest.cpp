// Whole headless runs with the developer console and the help screen: the
// console opened over the main menu takes "debug 7", whose overlay stays out
// of the F9 screenshot, and the options hub's HELP leads to Documentation,
// which ends the run cleanly and then hands the readme beside the program to
// the system's shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/LineOrder.h"

namespace ConsoleHelpRunTest {

namespace {

using namespace e2e;

constexpr int kKeyLeftShift = 0x2A, kKeyGrave = 0x29;
// The debug code that opens the lock, as the build sets it.
const std::string kUnlocked = "\xEF\xBB\xBF[Qel]\r\ndebugCode=30617\r\ndebugLevel=0\r\ndefaultLanguage=0\r\n";

// Space skips the start-up screens, "P" and Return make the first pilot; the
// main menu is on top from about frame 22.
std::string toTheMainMenu() {
  return keyPress(5, kKeySpace) + keyPress(10, kKeySpace) + keyPress(15, kKeySpace) + "20 char 80\n21 char 13\n";
}

std::string typed(int frame, const std::string& text) {
  std::string script;
  for (char c : text) script += std::to_string(frame++) + " char " + std::to_string(int(c)) + "\n";
  return script;
}

class ConsoleHelpRun : public Zk5Run {
 protected:
  // A run on the fixed step from an unlocked configuration; its one screenshot.
  Picture screenshotWith(const std::string& command) {
    fs::remove_all(data.path() + "/Kolvenor studios");
    writeFile(dataFolder() + "ZK5.cfg", kUnlocked);
    const std::string script = data.path() + "/script.txt";
    writeFile(script, toTheMainMenu() + "40 key down 42\n41 key down 41\n42 key up 41\n43 key up 42\n" +
                          typed(50, command) + "60 char 13\n" + typed(62, "x") + "64 char 13\n" + keyPress(70, kKeyF9));
    const plat::ProcessResult result =
        run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", "80"}, {"ZK5_SCRIPT", script}});
    EXPECT_TRUE(result.exited && result.exitStatus == 0) << result.errorOutput;
    const std::vector<std::string> lines = log();
    // The console took the commands: the second one, no command, is answered.
    EXPECT_EQ(firstMissingInOrder(lines, {"Console::print(): > Unknown command: x", "Qel::~Qel(): Done. Clean exit."}),
              "");
    for (const std::string& line : lines) EXPECT_EQ(line.find("Unknown command: debug"), std::string::npos) << line;
    const std::vector<std::string> shots = screenshots();
    EXPECT_EQ(shots.size(), 1u);
    return shots.size() == 1 ? readBmp(readFile(shots[0])) : Picture();
  }
};

TEST_F(ConsoleHelpRun, TheOverlayOfDebug7StaysOutOfTheScreenshot) {
  static_assert(kKeyLeftShift == 42 && kKeyGrave == 41);
  const Picture overlaid = screenshotWith("debug 7");
  const Picture plain = screenshotWith("debug 0");
  ASSERT_EQ(overlaid.width, 800);
  ASSERT_EQ(plain.width, 800);
  EXPECT_TRUE(overlaid.pixels == plain.pixels) << "the overlay and the console are drawn after the screenshot";
}

TEST_F(ConsoleHelpRun, DocumentationEndsTheRunCleanlyAndThenOpensTheReadmeBesideTheProgram) {
  const std::string script = data.path() + "/script.txt";
  writeFile(script, toTheMainMenu() + clickAt(30, 0, -150, kHeadlessClient) +  // OPTIONSDOTS
                        clickAt(40, 305, -200, kHeadlessClient) +                // HELP
                        clickAt(50, 0, 50, kHeadlessClient));                    // Documentation
  const plat::ProcessResult result =
      run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", "200"}, {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  const std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  const std::string rendered = "Qel::~Qel(): Rendered ";
  const auto frames = std::find_if(lines.begin(), lines.end(), [&](auto& l) { return l.rfind(rendered, 0) == 0; });
  ASSERT_NE(frames, lines.end());
  EXPECT_LT(std::stoi(frames->substr(rendered.size())), 70) << "it ended right after the click";
  const std::string readme = fs::path(ZK5_EXE_PATH).parent_path().string() + "/readme.htm";
  EXPECT_NE(result.errorOutput.find("shell open: " + readme + "\n"), std::string::npos) << result.errorOutput;
}

} // namespace

} // namespace ConsoleHelpRunTest
