// A new mission from chapter 6 on the fly-mission page, headless on the fixed
// step, on the level files that the build generates: the pilot "Pilot" has
// reached chapter 6 (the profile store is written by the game's own store
// before the run). Five clicks on the chapter selector's right arrow pick 6,
// and NEXT starts wave 50, the first wave of the cave planet. F9 shoots the
// wave in play: the morblings crossing the view in front of the cave's rock
// wall, which fills the view where the cave was a plain black before, and
// the wave's two polyp strands of the front scenery at the view's edges. The
// pause menu's quit and the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace CaveLevelRunTest {

using namespace e2e;

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }

// The profile's highest chapter reached is kept as the planet's index.
constexpr int kHighestChapterReached = 5;
// The wave's first morblings are in the view about 20 s into the run.
constexpr double kShotSeconds = 20.0;
constexpr double kPauseSeconds = 22.0;

class CaveLevelRun : public Zk5Run {};

TEST_F(CaveLevelRun, TheCaveLevelsFirstWavePlaysInFrontOfADimRockWall) {
  ASSERT_NO_FATAL_FAILURE(
      runAsPilotWhoReached(kHighestChapterReached,
                           newMissionFromChapter(kHighestChapterReached, kShotSeconds, kPauseSeconds, kStep),
                           kStep, frameAt(kPauseSeconds + 6.0)));
  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Player 'Pilot' joined.", "Level loaded in", "User requested exit."}), "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  ASSERT_EQ(picture.height, 480);
  // The wall behind everything: hardly a pixel is left black.
  size_t black = 0;
  for (uint32_t p : picture.pixels) black += p == 0;
  EXPECT_LT(black, picture.pixels.size() / 100);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_cave_wave50", tgaOf(picture)));
}

}  // namespace CaveLevelRunTest
