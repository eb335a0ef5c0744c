// A whole first run on the fixed-step clock with nothing pressed until the
// start-up screens are over: the logo screen and the 77-second intro lead to
// the main menu, which saves the new user data; then the pilot is named, the
// career hub opens the medals page (a fresh profile's silhouettes, shot with
// F9), Rookie's cabinet and BACK back out to the main menu, which Escape and
// Yes close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace StartupSequenceRunTest {

namespace {

using namespace e2e;

// Frames of 10 ms: the menu comes on top about 80.5 s after the start-up screens were built.
constexpr int kNamed = 8150;
constexpr int kMedalsOpen = 8300;
constexpr int kRunFrames = 9100;

std::string startupRunScript() {
  std::string script;
  int frame = kNamed;
  for (int c : {80, 105, 108, 111, 116, 13}) script += std::to_string(frame++) + " char " + std::to_string(c) + "\n";
  script += clickAt(kMedalsOpen - 100, 0, -50, kHeadlessClient);   // STARTGAME
  script += clickAt(kMedalsOpen, 0, -100, kHeadlessClient);        // MEDALS
  script += keyPress(kMedalsOpen + 150, kKeyF9);                   // the overview, after the camera's move
  script += clickAt(kMedalsOpen + 200, -264, -100, kHeadlessClient);  // Rookie
  script += clickAt(kMedalsOpen + 350, -305, -200, kHeadlessClient);  // BACK: to the overview
  script += clickAt(kMedalsOpen + 550, -305, -200, kHeadlessClient);  // BACK: the page closes
  script += clickAt(kMedalsOpen + 620, -305, -200, kHeadlessClient);  // the hub's BACK
  script += keyPress(kMedalsOpen + 700, kKeyEscape) + keyPress(kMedalsOpen + 720, kKeyLeft) +
            keyPress(kMedalsOpen + 740, kKeyReturn);
  return script;
}

TEST_F(Zk5Run, LeftAloneTheStartUpScreensEndInTheMainMenuAndTheMedalsPageShowsAFreshPilotsSilhouettes) {
  const std::string script = data.path() + "/script.txt";
  writeFile(script, startupRunScript());
  const plat::ProcessResult result =
      run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", std::to_string(kRunFrames)}, {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<TimedLine> lines = timedLogLines(readFile(dataFolder() + "ZK5.log"));
  double built = -1.0, saved = -1.0;
  for (const TimedLine& line : lines) {
    if (built < 0.0 && line.text.rfind("Global::initPostLoader(): Global initialization complete", 0) == 0)
      built = line.time;
    if (built >= 0.0 && saved < 0.0 && line.text == "Global::saveUserData(): Saving.") saved = line.time;
  }
  ASSERT_GE(built, 0.0);
  ASSERT_GE(saved, 0.0);
  // The logo screen's 3.5 s and the intro's 77 s.
  EXPECT_NEAR(saved - built, 80.5, 0.1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "Qel::~Qel(): Done. Clean exit.");
  bool bNamed = false;
  for (const TimedLine& line : lines)
    bNamed = bNamed || line.text == "ProfileManager::onCurrentProfileChanged(): Changing profile to 'Pilot'...";
  EXPECT_TRUE(bNamed);

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 1u);
  const Picture overview = readBmp(readFile(shots[0]));
  ASSERT_EQ(overview.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "medals_overview", tgaOf(overview)));
}

} // namespace

}  // namespace StartupSequenceRunTest
