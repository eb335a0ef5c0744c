// A second run on the data folder of a first run that won wave 0, headless on
// the fixed step: the fly-mission page continues the mission, the empty wave
// 1 ends at once and wave 2 begins and is saved, its title shows, F9 shoots
// the two barrier rows sliding under the Morblets on their grid, and the
// pause menu's quit and the main menu's Yes end the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace WaveTwoRunTest {

using namespace e2e;

// 50 frames a second.
constexpr double kStep = 0.02;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT continue the saved mission. The pointer
// then rests low in the middle of the play field, below both barrier rows,
// where the ship waits. F9 at 20 s shoots wave 2 in play; Escape opens the
// pause menu, whose QUITGAME button ends the game, and in the main menu
// Escape, Left and Return answer Yes to "Are you sure?".
std::string continueScript() {
  std::string script;
  for (int frame : {5, 10, 15}) script += keyPress(frame, kKeySpace);
  script += clickAt(40, 0, -50, kHeadlessClient) + clickAt(50, 0, 100, kHeadlessClient) +
            clickAt(60, -128, 125, kHeadlessClient) + clickAt(70, 305, -200, kHeadlessClient);
  const std::string low = " mouse move 400 440\n";
  script += std::to_string(80) + low + std::to_string(81) + low;
  script += keyPress(frameAt(20.0), kKeyF9);
  script += keyPress(frameAt(22.0), kKeyEscape) + clickAt(frameAt(23.0), 0, 0, kHeadlessClient);
  script += keyPress(frameAt(25.0), kKeyEscape) + keyPress(frameAt(25.4), kKeyLeft) +
            keyPress(frameAt(25.6), kKeyReturn);
  return script;
}

class WaveTwoRun : public Zk5Run {};

TEST_F(WaveTwoRun, ContinuingAfterWaveZeroReachesWaveTwoSavesItAndQuitsThroughThePauseMenu) {
  {
    const plat::ProcessResult first = flyFirstRun(data.path());
    ASSERT_TRUE(first.exited) << first.errorOutput;
    ASSERT_EQ(first.exitStatus, 0) << first.errorOutput;
    ASSERT_NO_FATAL_FAILURE(expectWaveZeroWon(log()));
  }
  for (const std::string& shot : screenshots()) fs::remove(shot);

  writeFile(data.path() + "/continue.txt", continueScript());
  const plat::ProcessResult result = run({{"ZK5_FIXED_STEP", std::to_string(kStep)},
                                          {"ZK5_MAX_FRAMES", std::to_string(frameAt(40.0))},
                                          {"ZK5_SCRIPT", data.path() + "/continue.txt"}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  // Each text in a line after the one before.
  auto at = lines.begin();
  for (const char* text : {"Found savegame type 0.", "Play!", "Wave is now 2", "Saving progress: WAVE (2)",
                           "User requested exit."}) {
    at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    ASSERT_NE(at, lines.end()) << "no \"" << text << "\" in order";
  }
  const auto has = [&](const char* text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_FALSE(has("Wave is now 3")) << "wave 2 is still in play at the quit";
  EXPECT_FALSE(has("Finalizing game."));
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_wave2", tgaOf(picture)));
}

}  // namespace WaveTwoRunTest
