// The first run from an empty data folder flies and wins wave 0, headless on
// the fixed step: the pilot is created, the fly-mission page starts the
// mission, the scripted flight kills the wave's 29 enemies and eats some of
// their food, the victory path saves the progress of wave 1, wave 1 begins,
// the pause menu quits the game and the main menu's Yes ends the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace WaveZeroRunTest {

namespace {

using namespace e2e;

class WaveZeroRun : public Zk5Run {};

TEST_F(WaveZeroRun, TheFirstRunWinsWaveZeroSavesItsProgressAndQuitsThroughThePauseMenu) {
  const plat::ProcessResult result = flyFirstRun(data.path());
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<std::string> lines = log();
  expectWaveZeroWon(lines);
  expectWaveZeroRecorded(dataFolder());

  // The main menu's greeting, the fly-mission page and the wave in play.
  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 3u);
  for (const auto& [shot, golden] : {std::pair{1, "e2e_flymission"}, std::pair{2, "e2e_wave0"}}) {
    SCOPED_TRACE(golden);
    const Picture picture = readBmp(readFile(shots[size_t(shot)]));
    ASSERT_EQ(picture.width, 800);
    EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", golden, tgaOf(picture)));
  }
}

} // namespace

}  // namespace WaveZeroRunTest
