// A saved game at wave 4 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 4 and signed
// again as the program signs it. F9 shoots the wave's title, "Satellite
// Fly-by" on the second messenger, and then the built wave four seconds on
// with the tip about the safebox: the barriers settled on the rippling grid's
// knots and the safebox entering at the upper left. The pause menu's quit and
// the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace FlyByRunTest {

using namespace e2e;

// The wave save's first fields for wave 4: planet 0, its fifth wave.
const std::vector<uint8_t> kWave4Fields{0x04, 0x00, 0x04};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run and its build 3 s later, with the tip for 5 s.
constexpr double kSetupSeconds = 6.6;
constexpr double kTitleShot = kSetupSeconds + 1.5;
constexpr double kBuiltShot = kSetupSeconds + 3.0 + 4.0;
constexpr double kPause = kBuiltShot + 1.0;

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT resume the saved game; F9 shoots the
// title and the built wave; Escape opens the pause menu, whose quit button
// (at its centre) ends the game, and Escape, Left and Return answer Yes to
// the main menu's question.
std::string script() {
  std::string s;
  for (int frame : {5, 10, 15}) s += keyPress(frame, kKeySpace);
  s += clickAt(40, 0, -50, kHeadlessClient) + clickAt(50, 0, 100, kHeadlessClient) +
       clickAt(60, -128, 125, kHeadlessClient) + clickAt(70, 305, -200, kHeadlessClient);
  s += keyPress(frameAt(kTitleShot), kKeyF9) + keyPress(frameAt(kBuiltShot), kKeyF9);
  s += keyPress(frameAt(kPause), kKeyEscape) + clickAt(frameAt(kPause + 1.0), 0, 0, kHeadlessClient);
  s += keyPress(frameAt(kPause + 3.0), kKeyEscape) + keyPress(frameAt(kPause + 3.0) + 20, kKeyLeft) +
       keyPress(frameAt(kPause + 3.0) + 30, kKeyReturn);
  return s;
}

class FlyByRun : public Zk5Run {};

TEST_F(FlyByRun, AWave4SaveContinuedFromTheMenuShowsTheFlyByItsTitleAndTheSafeboxTip) {
  const plat::ProcessResult first = flyFirstRun(data.path());
  ASSERT_TRUE(first.exited) << first.errorOutput;
  ASSERT_EQ(first.exitStatus, 0) << first.errorOutput;
  ASSERT_NO_FATAL_FAILURE(moveWaveSave(kWave4Fields));

  const std::string scriptFile = data.path() + "/flyby-script.txt";
  writeFile(scriptFile, script());
  const plat::ProcessResult result = run({{"ZK5_FIXED_STEP", "0.04"},
                                          {"ZK5_MAX_FRAMES", std::to_string(frameAt(kPause + 8.0))},
                                          {"ZK5_SCRIPT", scriptFile}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<std::string> lines = log();
  auto at = lines.begin();
  for (const char* text : {"Found savegame type 0.", "User requested exit."}) {
    at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    ASSERT_NE(at, lines.end()) << "no \"" << text << "\" in order";
  }
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Wave is now 5") != std::string::npos; }))
      << "the fly-by is still in play at the quit";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 2u);
  const Picture title = readBmp(readFile(shots[0]));
  const Picture built = readBmp(readFile(shots[1]));
  ASSERT_EQ(title.width, 800);
  ASSERT_EQ(built.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_flyby_title", tgaOf(title)));
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_flyby", tgaOf(built)));
}

}  // namespace FlyByRunTest
