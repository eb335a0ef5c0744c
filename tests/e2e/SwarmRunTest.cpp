// A saved game continued from the main menu with the Photon Swarm at level 20,
// headless on the fixed step: the save is the first run's own wave save with
// its weapon record changed to the swarm at level 20, signed again as the
// program signs it, and the profile's saved power level raised to 20 so that
// the continued game keeps the level. Space held fires the swarm's volleys up
// the field into wave 1's formation; F9 shoots the photons' ribbons on their
// scattered courses. The pause menu's quit and the main menu's Yes end the
// program cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace SwarmRunTest {

using namespace e2e;

constexpr int32_t kPhotonSwarm = 8, kLevel = 20;
constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// Fire is held from when the ship is in play until just after the shot.
constexpr double kFireFrom = 10.0, kShot = 13.5, kFireTo = kShot + 0.5, kPause = kShot + 1.0;

// The saved game resumed (continueSavedGame); the pointer, which the ship
// follows, keeps it low in the middle; Space held fires; F9 shoots; the pause
// menu's quit ends the game.
std::string script() {
  std::string s = continueSavedGame();
  for (int frame = 80; frame < frameAt(kPause); frame += 5) s += std::to_string(frame) + " mouse move 400 400\n";
  s += keyHold(frameAt(kFireFrom), frameAt(kFireTo), kKeySpace);
  s += keyPress(frameAt(kShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class SwarmRun : public Zk5Run {};

TEST_F(SwarmRun, ASaveWithTheLevelTwentySwarmContinuedFromTheMenuFiresItsPhotonsAndEndsCleanly) {
  const plat::ProcessResult first = flyFirstRun(data.path());
  ASSERT_TRUE(first.exited && first.exitStatus == 0) << first.errorOutput;
  ASSERT_TRUE(setSavedPowerLevel(dataFolder(), kLevel));
  ASSERT_NO_FATAL_FAILURE(continueEditedSave(first, withWeapon(kPhotonSwarm, kLevel), script(), kStep,
                                             frameAt(kPause + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
  for (const std::string& line : lines) EXPECT_EQ(line.find("Corrupted saved game"), std::string::npos) << line;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_swarm", tgaOf(picture)));
}

}  // namespace SwarmRunTest
