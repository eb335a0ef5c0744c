// A second run on the data folder of a first run that won wave 0, headless on
// the fixed step: the fly-mission page continues the mission, wave 1's title
// shows and F9 shoots it and its clusters, the ship sweeping under them
// shoots all 32 and wave 2 begins and is saved, F9 shoots the two barrier
// rows sliding under the Morblets on their grid, and the pause menu's quit
// and the main menu's Yes end the program.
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
// button, "Continue mission" and NEXT continue the saved mission. F9 at
// kTitleShot shoots wave 1's title, at kClustersShot its clusters circling
// in the upper half. The
// pointer, which the ship follows, then sweeps low across the play field
// under the clusters, kSweepFrames each way, while Space is tapped (the
// Hypergun fires a volley on each press), through wave 1 into wave 2, where
// F9 at kWaveTwoShot shoots the two barrier rows sliding under the
// Morblets on their grid. Escape opens the pause menu, whose QUITGAME
// button ends the game, and in the main menu Escape, Left and Return answer
// Yes to "Are you sure?".
constexpr double kTitleShot = 8.0;
constexpr double kClustersShot = 12.0;
constexpr double kWaveTwoShot = 52.0;
constexpr double kPause = kWaveTwoShot + 2.0;
constexpr int kSweepFrames = 100;

std::string continueScript() {
  std::string script;
  for (int frame : {5, 10, 15}) script += keyPress(frame, kKeySpace);
  script += clickAt(40, 0, -50, kHeadlessClient) + clickAt(50, 0, 100, kHeadlessClient) +
            clickAt(60, -128, 125, kHeadlessClient) + clickAt(70, 305, -200, kHeadlessClient);
  const int from = 80, to = frameAt(kPause);
  // The sweep: from the middle to the right, then right to left and back,
  // 4 pixels a frame between x 200 and 600, 40 pixels above the bottom.
  for (int frame = from; frame < to; frame += 2) {
    const int phase = (frame - from + kSweepFrames / 2) % (2 * kSweepFrames);
    const int x = phase < kSweepFrames ? 200 + 4 * phase : 600 - 4 * (phase - kSweepFrames);
    script += std::to_string(frame) + " mouse move " + std::to_string(x) + " 440\n";
  }
  for (int frame = from; frame < to; frame += 15) script += keyHold(frame, frame + 3, kKeySpace);
  for (double shot : {kTitleShot, kClustersShot, kWaveTwoShot}) script += keyPress(frameAt(shot), kKeyF9);
  script += keyPress(frameAt(kPause), kKeyEscape) + clickAt(frameAt(kPause + 1.0), 0, 0, kHeadlessClient);
  script += keyPress(frameAt(kPause + 3.0), kKeyEscape) + keyPress(frameAt(kPause + 3.4), kKeyLeft) +
            keyPress(frameAt(kPause + 3.6), kKeyReturn);
  return script;
}

class WaveTwoRun : public Zk5Run {};

TEST_F(WaveTwoRun, ContinuingAfterWaveZeroWinsWaveOneReachesWaveTwoSavesItAndQuitsThroughThePauseMenu) {
  {
    const plat::ProcessResult first = flyFirstRun(data.path());
    ASSERT_TRUE(first.exited) << first.errorOutput;
    ASSERT_EQ(first.exitStatus, 0) << first.errorOutput;
    ASSERT_NO_FATAL_FAILURE(expectWaveZeroWon(log()));
  }
  for (const std::string& shot : screenshots()) fs::remove(shot);

  writeFile(data.path() + "/continue.txt", continueScript());
  const plat::ProcessResult result = run({{"ZK5_FIXED_STEP", std::to_string(kStep)},
                                          {"ZK5_MAX_FRAMES", std::to_string(frameAt(kPause + 15.0))},
                                          {"ZK5_SCRIPT", data.path() + "/continue.txt"}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  // Each text in a line after the one before.
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "Play!", "Wave is now 2", "Saving progress: WAVE (2)",
                                   "User requested exit.", "Done. Clean exit."}),
            "");
  const auto has = [&](const char* text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_FALSE(has("Wave is now 3")) << "wave 2 is still in play at the quit";
  EXPECT_FALSE(has("Finalizing game."));
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 3u);
  const char* const golden[3] = {"e2e_wave1_title", "e2e_wave1", "e2e_wave2"};
  for (size_t i = 0; i < 3; ++i) {
    const Picture picture = readBmp(readFile(shots[i]));
    ASSERT_EQ(picture.width, 800);
    // The first: "Rectangular Layouts" on the second messenger.
    EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", golden[i], tgaOf(picture))) << golden[i];
  }
}

}  // namespace WaveTwoRunTest
