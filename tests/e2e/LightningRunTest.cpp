// The first run's wave save continued from the main menu with the Lightning
// Fryer at power level 20, headless on the fixed step: the save's weapon is
// set to type 4 at level 20 and signed again as the program signs it, and the
// profile's saved power level raised to match (a wave save's level never
// exceeds it). In wave 1 the ship holds its fire low in the middle, its three
// beams reaching up into the wave's enemies; F9 shoots them. The pause menu's
// quit and the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace LightningRunTest {

using namespace e2e;

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave is set up and built about 7 s into the run and its first rows have
// flown in three seconds later; the fire is held from then on, and the shot
// comes a second and a half later, before the ship overheats.
constexpr double kFire = 10.5;
constexpr double kShot = kFire + 1.5;
constexpr double kPause = kShot + 1.0;
constexpr int kFireKey = 0x39;
constexpr int kLightningFryer = 4;
constexpr int kLevel = 20;

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT resume the saved game; the pointer keeps
// the ship low in the middle; Space is held from the wave's build; F9 shoots;
// Escape opens the pause menu, whose quit button ends the game, and Escape,
// Left and Return answer Yes to the main menu's question.
std::string script() {
  std::string s = continueSavedGame();
  for (int frame = 80; frame < frameAt(kShot); frame += 5) s += std::to_string(frame) + " mouse move 400 400\n";
  s += keyHold(frameAt(kFire), frameAt(kPause), kFireKey);
  s += keyPress(frameAt(kShot), kKeyF9);
  s += pauseMenuQuit(kPause + 0.2, kStep);
  return s;
}

class LightningRun : public Zk5Run {};

TEST_F(LightningRun, TheFirstRunsSaveWithTheLightningFryerAtLevelTwentyFiresThreeBeamsIntoWaveOne) {
  const plat::ProcessResult first = flyFirstRun(data.path());
  ASSERT_TRUE(first.exited && first.exitStatus == 0) << first.errorOutput;
  ASSERT_TRUE(setSavedPowerLevel(dataFolder(), kLevel));
  ASSERT_NO_FATAL_FAILURE(continueEditedSave(first, withWeapon(kLightningFryer, kLevel), script(), kStep,
                                             frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_lightning", tgaOf(picture)));
}

}  // namespace LightningRunTest
